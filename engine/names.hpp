// Names of kinds, sprites, sounds and fonts as typed values: a sound's name cannot stand where a
// kind's is wanted, and a bare string stands for none of them. The game declares every name its
// code uses once, as a `Declared` constant, and checks them all when it starts.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/value.hpp"

namespace quillo {

enum class NameSort { Kind, Sprite, Sound, Font, Tag };

template <NameSort S>
class Name {
public:
    static constexpr NameSort sort = S;
    Name() = default;
    // A name from data (a map, a script, a test's own kinds); the game's code uses declared ones.
    explicit Name(std::string text) : text_(std::move(text)) {}
    const std::string& str() const { return text_; }
    bool empty() const { return text_.empty(); }
    friend bool operator==(const Name&, const Name&) = default;

private:
    std::string text_;
};

using KindName = Name<NameSort::Kind>;
using SpriteName = Name<NameSort::Sprite>;
using SoundName = Name<NameSort::Sound>;
using FontName = Name<NameSort::Font>;
// A kind's name that also says the struct of its variables, so that code holding an entity of the
// kind reaches them typed (`entity.vars(kinds::head)`). Start-up checks that the kind registered
// under the name keeps that struct.
template <class V>
class KindNameOf : public KindName {
public:
    using Vars = V;
    KindNameOf() = default;
    explicit KindNameOf(std::string text) : KindName(std::move(text)) {}
};

// A family of kinds (rocks, hazards), named by the kinds that belong to it.
using TagName = Name<NameSort::Tag>;

// A button's picture and its pressed or highlighted twin (`x_s` and `x_si` in the art).
struct ButtonLook {
    SpriteName up, lit;
};

struct DeclaredName {
    NameSort sort;
    std::string text;
    std::string where;  // file and line of the declaration
    VarsType vars = nullptr;  // a kind's: the struct of variables its name says, if it says one
};

// Every name declared so far (all of them once the program runs: they are made before `main`).
const std::vector<DeclaredName>& declaredNames();
void declareName(NameSort sort, const char* text, const char* file, int line, VarsType vars = nullptr);

// A name the game's code uses, declared once at namespace scope in its subsystem.
template <class N>
class Declared : public N {
public:
    // The file and line are the declaration's own (std::source_location is not in every compiler we build with).
    explicit Declared(const char* text, const char* file = __builtin_FILE(), int line = __builtin_LINE()) : N(text) {
        declareName(N::sort, text, file, line, varsOfName());
    }

private:
    static VarsType varsOfName() {
        if constexpr (requires { typename N::Vars; })
            return varsType<typename N::Vars>();
        else
            return nullptr;
    }
};

// Throws GameError naming every name that does not exist, and where each is declared.
using NameExists = std::function<bool(NameSort, const std::string&)>;
void checkNames(const std::vector<DeclaredName>& names, const NameExists& exists);

}  // namespace quillo
