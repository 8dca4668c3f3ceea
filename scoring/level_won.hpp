// The level-won panel `youwin` with its medal, its buttons Retry and Next, and the pause
// dialog's Restart button.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

struct YouwinVars : KindVars {
    int yourmedal = 0;
};

// Retry and Next act on a release only when the press began over them too.
struct PanelButtonVars : KindVars {
    int hit = 0;
};

Kind youwinKind();
Kind retryKind();
Kind advanceKind();
Kind restartKind();

// The Restart button's rule: full speed again, no jumps counted, the room built anew.
void restartLevel(Game& g);

}  // namespace quillo
