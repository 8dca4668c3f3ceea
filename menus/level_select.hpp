// The level select: the chapter plate, its arrows, the five level buttons with their medals,
// and the locked notice.
#pragma once

#include <string>

#include "engine/kind.hpp"
#include "state/store.hpp"

namespace quillo {

struct LevelButtonVars : KindVars {
    int medal = 0;     // the stored medal of (chapter, this level), as of the last refresh
    int unlocked = 1;  // level 1 only: whether the chapter was open at the last refresh
    // Drawing only, seen by no rule: the frames left of the shake of a refused release.
    int shake = 0;
};

// The line under a level button's label: the fewest counted jumps of a stored win, or nothing.
std::string bestJumpsLine(const Store& s, int chapter, int level);

Kind mainChapterKind();
Kind leftArrowKind();
Kind rightArrowKind();
// Level buttons 1 to 5: lvl_one … lvl_five.
Kind levelButtonKind(int level);
Kind lvlSelectMenuKind();

}  // namespace quillo
