// An entity kind: its picture, flags, variables and its table of reactions to every event.
#pragma once

#include <array>
#include <atomic>
#include <bitset>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/names.hpp"
#include "engine/sprite.hpp"
#include "engine/types.hpp"
#include "engine/value.hpp"

namespace quillo {

class Game;  // the game's context, handed to every reaction
class Entity;

namespace detail {
// The type of a callable's last parameter.
template <class F>
struct LastParam : LastParam<decltype(&F::operator())> {};
template <class R, class... P>
struct LastParam<R (*)(P...)> {
    using type = std::tuple_element_t<sizeof...(P) - 1, std::tuple<P...>>;
};
template <class R, class... P>
struct LastParam<R(P...)> : LastParam<R (*)(P...)> {};
template <class C, class R, class... P>
struct LastParam<R (C::*)(P...) const> : LastParam<R (*)(P...)> {};
template <class C, class R, class... P>
struct LastParam<R (C::*)(P...)> : LastParam<R (*)(P...)> {};

template <class E, class... Rest>
E& first(E& e, Rest&...) {
    return e;
}
}  // namespace detail

// A reaction: (Game&, Entity&) or, for a collision, (Game&, Entity& self, Entity& other). It may
// take the variables of its kind as one more parameter, (Game&, Entity&, LavaVars&); the registry
// checks when the game starts that they are the kind's own.
template <class... Entities>
class ReactionOf {
public:
    ReactionOf() = default;
    ReactionOf(std::nullptr_t) {}  // NOLINT: no reaction
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, ReactionOf>)
    ReactionOf(F f) {  // NOLINT: reactions are written as lambdas
        if constexpr (std::is_invocable_v<F&, Game&, Entities...>) {
            fn_ = std::move(f);
        } else {
            using V = std::remove_cvref_t<typename detail::LastParam<std::remove_pointer_t<F>>::type>;
            static_assert(std::is_base_of_v<KindVars, V>, "a reaction's last parameter is its kind's variables");
            vars_ = varsType<V>();
            varsName_ = typeid(V).name();
            fn_ = [f = std::move(f)](Game& g, auto&... e) { f(g, e..., static_cast<V&>(*detail::first(e...).rawVars())); };
        }
    }

    void operator()(Game& g, Entities... e) const { fn_(g, e...); }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    // The struct of variables it takes, and its compiler's name for it; null when it takes none.
    VarsType vars() const { return vars_; }
    const char* varsName() const { return varsName_; }

private:
    std::function<void(Game&, Entities...)> fn_;
    VarsType vars_ = nullptr;
    const char* varsName_ = "";
};

using Reaction = ReactionOf<Entity&>;
using CollisionReaction = ReactionOf<Entity&, Entity&>;

inline constexpr int kMaxKinds = 512;

// A set of kinds, for queries such as "an entity of any of these kinds".
class KindSet {
public:
    bool has(int index) const { return index >= 0 && bits_.test(static_cast<size_t>(index)); }
    void add(int index) { bits_.set(static_cast<size_t>(index)); }
    void add(const KindSet& other) { bits_ |= other.bits_; }
    bool none() const { return bits_.none(); }

private:
    std::bitset<kMaxKinds> bits_;
};

struct Kind {
    explicit Kind(const KindName& kindName) : name(kindName.str()) {}

    std::string name;
    SpriteName sprite;  // picture at creation; empty for none
    SpriteName mask;    // collision shape from this sprite instead of the picture's
    bool solid = false;
    bool persistent = false;  // survives going to another room
    bool visible = true;
    // While an entity of a modal kind exists, only modal kinds take the pointer and the keys;
    // Escape still reaches every kind.
    bool modal = false;
    int depth = 0;  // larger depths are drawn first, further back
    std::vector<TagName> tags;  // the families it belongs to
    VarTable vars;

    Reaction create, step, roomStart, outsideRoom, draw;
    // For a kind whose step, while the entity sleeps, only moves a counter round its cycle: the world
    // leaves its sleepers out of the step pass and has this make up the steps they missed.
    std::function<void(KindVars&, std::int64_t steps)> stepsAsleep;
    std::array<Reaction, 4> timer;
    std::array<Reaction, kButtonCount> pressedOver, heldOver, releasedOver;
    std::array<Reaction, kButtonCount> pressedAnywhere, heldAnywhere, releasedAnywhere;
    Reaction pointerEnter, pointerLeave;
    // When the game pauses over a level and when it goes on.
    Reaction pause, resume;
    std::array<Reaction, kKeyCount> keyPressed;

    struct Collision {
        std::string with;
        CollisionReaction react;
        int withIndex = -1;
        bool tag = false;  // `with` names a tag: one reaction for each of its kinds, in the order they were registered
    };
    std::vector<Collision> collisions;  // in the order they are handled

    Kind& on(const KindName& with, CollisionReaction react) {
        collisions.push_back({with.str(), std::move(react)});
        return *this;
    }
    Kind& on(const TagName& with, CollisionReaction react) {
        collisions.push_back({with.str(), std::move(react), -1, true});
        return *this;
    }

    // Filled in by the registry.
    int index = -1;
    KindSet collidesWith;  // the kinds of `collisions`
    // The phases of a frame whose reactions this kind has: input, step, outside the room, collisions.
    enum Phase { kInput, kStep, kOutside, kCollide, kPhases };
    std::array<bool, kPhases> takesPart{};
    SpriteId spriteId = kNoSprite;
    SpriteId maskId = kNoSprite;
};

class KindRegistry;

// Throws GameError naming every declared kind name whose registered kind keeps other variables
// than the name says.
void checkVarTypes(const std::vector<DeclaredName>& names, const KindRegistry& kinds);

// A fixed list of kind names, and of tags standing for their kinds, looked up once per registry: for
// queries that run every frame.
class KindNames {
public:
    KindNames(std::initializer_list<KindName> names) : names_(names) {}
    KindNames(std::initializer_list<TagName> tags, std::initializer_list<KindName> names) : names_(names), tags_(tags) {}
    const KindSet& in(const KindRegistry& kinds) const;

private:
    std::vector<KindName> names_;
    std::vector<TagName> tags_;
    // Filled on first use; the solver's threads share one registry, so the fill is guarded.
    mutable std::atomic<unsigned> serial_{0};
    mutable KindSet set_;
};

class KindRegistry {
public:
    KindRegistry();
    Kind& add(Kind kind);
    // Looks names up and checks every sprite and collision partner; throws GameError naming the fault.
    void resolve(const SpriteSet& sprites);

    const Kind* find(std::string_view name) const;
    const Kind& get(std::string_view name) const;  // throws GameError when unknown
    const Kind& at(int index) const { return kinds_[static_cast<size_t>(index)]; }
    int size() const { return static_cast<int>(kinds_.size()); }

    // Names of kinds that are not registered stand for kinds no room can hold, and are left out.
    KindSet set(std::initializer_list<KindName> names) const;
    KindSet set(const std::vector<KindName>& names) const;
    // The kinds that carry a tag: as a set, and in the order they were registered.
    const KindSet& tagged(const TagName& tag) const;
    const std::vector<int>& kindsTagged(const TagName& tag) const;
    unsigned serial() const { return serial_; }

private:
    unsigned serial_;
    std::deque<Kind> kinds_;  // stable addresses: entities point at their kind
    std::unordered_map<std::string, int> byName_;
    struct Family {
        KindSet set;
        std::vector<int> kinds;
    };
    std::unordered_map<std::string, Family> tags_;
};

}  // namespace quillo
