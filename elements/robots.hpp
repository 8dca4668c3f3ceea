// Killer robots: `killerbot_up_down` and `killerbot_left_right` patrol one line at half a unit a
// frame, turning back at steel and platforms, and throw a rock at the player's head when it comes
// level with them or into their column, one rock in flight at a time.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

struct RobotVars : KindVars {
    EntityRef clorock;       // the rock thrown last (still the same entity once it has become a blast)
    int shoot = 1;           // 1: the next throw makes the throw sound
    double pausedir = 0;     // direction saved while the game is paused
    double robotRange = 10;  // how near the head must come to the robot's line to draw a throw
};

Kind killerbotUpDownKind();
Kind killerbotLeftRightKind();

}  // namespace quillo
