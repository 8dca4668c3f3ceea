// `followme`: the camera target of the touch layout. It follows the body, or is dragged by the
// player while the pause dialog is in explore mode; the level view keeps it in sight.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

struct FollowmeVars : KindVars {
    int onquillo = 1;  // 1 follows the body; 0 explore mode
    double x1 = 0;     // the target's x when the drag began
    double startx = 0; // the pointer's x when the press began
    int pressed = 0;
};

Kind followmeKind();

}  // namespace quillo
