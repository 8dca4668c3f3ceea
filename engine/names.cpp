/*
 * Collects the names that the program declares, each with the place of its declaration, and checks
 * a list of them against whatever the caller's test says exists.
 */
#include "engine/names.hpp"

#include "engine/error.hpp"

namespace quillo {
namespace {

std::vector<DeclaredName>& registry() {
    // Built on first use, so a declaration made while globals are still being constructed finds
    // the list ready.
    static std::vector<DeclaredName> names;
    return names;
}

const char* sortName(NameSort sort) {
    switch (sort) {
        case NameSort::Kind: return "kind";
        case NameSort::Sprite: return "sprite";
        case NameSort::Sound: return "sound";
        case NameSort::Font: return "font";
        case NameSort::Tag: return "tag";
    }
    return "name";
}

}  // namespace

const std::vector<DeclaredName>& declaredNames() { return registry(); }

void declareName(NameSort sort, const char* text, const char* file, int line, VarsType vars) {
    registry().push_back({sort, text, std::string(file) + ":" + std::to_string(line), vars});
}

void checkNames(const std::vector<DeclaredName>& names, const NameExists& exists) {
    // Gathers every missing name before throwing, so one run reports them all.
    std::string missing;
    for (const DeclaredName& n : names) {
        if (exists(n.sort, n.text)) continue;
        if (!missing.empty()) missing += "; ";
        missing += std::string("the ") + sortName(n.sort) + " '" + n.text + "' (declared at " + n.where +
                   ") does not exist";
    }
    if (!missing.empty()) throw GameError(missing);
}

}  // namespace quillo
