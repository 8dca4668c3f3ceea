/*
 * Turns registered kinds into a table that can be used by index. add numbers each kind; resolve,
 * called once all are in, gathers the tag families, replaces tag collisions with one per kind,
 * checks the reactions' variables and fills in sprite ids, partner indices and phases. Until then
 * tag lookups find nothing, and a KindNames with tags that is filled too early keeps that result,
 * as the registry's serial does not change. Lookups by name work as soon as a kind is added.
 */
#include "engine/kind.hpp"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "engine/error.hpp"

namespace quillo {

namespace {
// Starts at 1 because a KindNames begins with serial 0, which must match no registry, so that its
// first use fills the set.
std::atomic<unsigned> nextSerial{1};

std::string readableType(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter; if it fails, the
    // raw name is returned.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? name.get() : mangled;
}

// Every reaction of a kind takes its own variables or none.
void checkReactionVars(const Kind& k) {
    auto check = [&](const auto& reaction) {
        if (reaction.vars() && reaction.vars() != k.vars.type)
            throw GameError("kind '" + k.name + "' has a reaction that takes the variables " + readableType(reaction.varsName()) +
                            ", which are not the kind's own");
    };
    for (const Reaction* r : {&k.create, &k.step, &k.roomStart, &k.outsideRoom, &k.draw, &k.pointerEnter, &k.pointerLeave,
                              &k.pause, &k.resume})
        check(*r);
    for (const auto* slots : {&k.pressedOver, &k.heldOver, &k.releasedOver, &k.pressedAnywhere, &k.heldAnywhere, &k.releasedAnywhere})
        for (const Reaction& r : *slots) check(r);
    for (const Reaction& r : k.timer) check(r);
    for (const Reaction& r : k.keyPressed) check(r);
    for (const Kind::Collision& c : k.collisions) check(c.react);
}
}  // namespace

void checkVarTypes(const std::vector<DeclaredName>& names, const KindRegistry& kinds) {
    std::string wrong;
    for (const DeclaredName& n : names) {
        if (n.sort != NameSort::Kind || !n.vars) continue;
        const Kind* k = kinds.find(n.text);
        // A name with no registered kind is passed over here; only a mismatch counts, and all of
        // them go into one message.
        if (!k || k->vars.type == n.vars) continue;
        if (!wrong.empty()) wrong += "; ";
        wrong += "the kind '" + n.text + "' (declared at " + n.where + ") keeps other variables than its name says";
    }
    if (!wrong.empty()) throw GameError(wrong);
}

KindRegistry::KindRegistry() : serial_(nextSerial++) {}

const KindSet& KindNames::in(const KindRegistry& kinds) const {
    if (serial_.load(std::memory_order_acquire) != kinds.serial()) {
        static std::mutex filling;
        const std::lock_guard<std::mutex> lock(filling);
        // Another thread may have filled the set while this one waited for the lock. The serial is
        // stored last, so that a reader who sees it match without the lock also sees the whole
        // set.
        if (serial_.load(std::memory_order_relaxed) != kinds.serial()) {
            set_ = kinds.set(names_);
            for (const TagName& t : tags_) set_.add(kinds.tagged(t));
            serial_.store(kinds.serial(), std::memory_order_release);
        }
    }
    return set_;
}

Kind& KindRegistry::add(Kind kind) {
    if (byName_.count(kind.name)) throw GameError("kind '" + kind.name + "' is registered twice");
    // A KindSet has kMaxKinds bits, so a kind with a higher index could not be put in one.
    if (static_cast<int>(kinds_.size()) >= kMaxKinds) throw GameError("too many kinds");
    kind.index = static_cast<int>(kinds_.size());
    byName_[kind.name] = kind.index;
    kinds_.push_back(std::move(kind));
    return kinds_.back();
}

void KindRegistry::resolve(const SpriteSet& sprites) {
    auto spriteOf = [&](const Kind& k, const SpriteName& name) {
        if (name.empty()) return kNoSprite;
        const SpriteId id = sprites.find(name.str());
        if (id == kNoSprite) throw GameError("kind '" + k.name + "' names the sprite '" + name.str() + "', which the sprite manifest does not have");
        return id;
    };
    tags_.clear();
    for (const Kind& k : kinds_)
        for (const TagName& t : k.tags) {
            Family& f = tags_[t.str()];
            f.set.add(k.index);
            f.kinds.push_back(k.index);
        }
    for (Kind& k : kinds_) {
        std::vector<Kind::Collision> expanded;
        for (Kind::Collision& c : k.collisions) {
            if (!c.tag) {
                expanded.push_back(std::move(c));
                continue;
            }
            const auto family = tags_.find(c.with);
            if (family == tags_.end()) throw GameError("kind '" + k.name + "' reacts to the tag '" + c.with + "', which no kind carries");
            // With a tag carried by kinds 3 and 5, a list of wall, tag, door becomes wall, 3, 5,
            // door. The new entries have tag false, so the next loop looks them up as plain names.
            // A kind that carries the tag it reacts to gets itself as a partner.
            for (int index : family->second.kinds) expanded.push_back({kinds_[static_cast<size_t>(index)].name, c.react});
        }
        k.collisions = std::move(expanded);
    }
    for (Kind& k : kinds_) {
        checkReactionVars(k);
        bool input = k.pointerEnter || k.pointerLeave;
        for (size_t b = 0; b < kButtonCount; ++b)
            input = input || k.pressedOver[b] || k.heldOver[b] || k.releasedOver[b] || k.pressedAnywhere[b] ||
                    k.heldAnywhere[b] || k.releasedAnywhere[b];
        for (const Reaction& r : k.keyPressed) input = input || r;
        // The values stand in the order of the Phase enum, which indexes this array; reordering
        // one means reordering the other.
        k.takesPart = {input, bool(k.step), bool(k.outsideRoom), !k.collisions.empty()};
        k.spriteId = spriteOf(k, k.sprite);
        k.maskId = spriteOf(k, k.mask);
        // A kind named both directly and through a tag stays listed twice in collisions, each with
        // its own reaction, but is one bit in collidesWith.
        for (Kind::Collision& c : k.collisions) {
            const auto it = byName_.find(c.with);
            if (it == byName_.end()) throw GameError("kind '" + k.name + "' reacts to the unknown kind '" + c.with + "'");
            c.withIndex = it->second;
            k.collidesWith.add(c.withIndex);
        }
    }
}

const Kind* KindRegistry::find(std::string_view name) const {
    const auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : &kinds_[static_cast<size_t>(it->second)];
}

const Kind& KindRegistry::get(std::string_view name) const {
    const Kind* k = find(name);
    if (!k) throw GameError("unknown kind '" + std::string(name) + "'");
    return *k;
}

const KindSet& KindRegistry::tagged(const TagName& tag) const {
    // A reference is returned, so the empty result must outlive the call.
    static const KindSet none;
    const auto it = tags_.find(tag.str());
    return it == tags_.end() ? none : it->second.set;
}

const std::vector<int>& KindRegistry::kindsTagged(const TagName& tag) const {
    static const std::vector<int> none;
    const auto it = tags_.find(tag.str());
    return it == tags_.end() ? none : it->second.kinds;
}

KindSet KindRegistry::set(std::initializer_list<KindName> names) const {
    return set(std::vector<KindName>(names));
}

KindSet KindRegistry::set(const std::vector<KindName>& names) const {
    KindSet s;
    for (const KindName& n : names)
        if (const Kind* k = find(n.str())) s.add(k->index);
    return s;
}

}  // namespace quillo
