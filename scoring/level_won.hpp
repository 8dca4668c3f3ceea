// The level-won panel `youwin` with its medal, its buttons Retry and Next, and the pause
// dialog's Restart button.
#pragma once

#include <string>

#include "engine/kind.hpp"
#include "state/store.hpp"

namespace quillo {

struct YouwinVars : KindVars {
    int yourmedal = 0;
    int firstwin = 0;  // 1 when this run is the level's first win
};

// The panel's line under its buttons: the run's counted jumps and, below platinum, where the
// next medal lies ("3 jumps · gold at 2").
std::string runLine(const Store& s, int medal);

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
