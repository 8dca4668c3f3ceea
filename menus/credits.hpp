// The credits: their button on the title menu and the text that scrolls up the screen.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

struct CreditsVars : KindVars {
    double mover = 0;    // y of the first line
    double stopper = 0;  // units per frame the text rises
};

Kind goToCreditsKind();
Kind creditsUpKind();

}  // namespace quillo
