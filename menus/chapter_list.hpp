// The chapter list: a row per chapter with its title and medals, ten to a page, and the page
// buttons.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

struct ChapterRowVars : KindVars {
    int unlocked = 0;  // rows 4 to 30: whether the chapter was open when the row was made
};

// "Chapter 1: Learning To Jump" and so on; empty outside chapters 1 to 30.
const char* chapterTitle(int chapter);
// ch1_levels … ch30_levels.
Kind chapterRowKind(int chapter);
Kind nextPageKind();
Kind prevPageKind();
// nomedal, bronze, silver, gold, plat: pictures only.
Kind medalIconKind(int medal);
// The level select's way to the list.
Kind toChaptersKind();

}  // namespace quillo
