// The level controller `control` and the level bar it builds: the menu button `game_to_menu`
// with the status text, the mode switch `sw` with the rocket counter, the touch marker
// `hitmark`, and on the touch layout the goal arrow `findGoal`.
#pragma once

#include <string>

#include "engine/kind.hpp"

namespace quillo {

struct Store;

Kind controlKind();
Kind modeSwitchKind();
Kind menuButtonKind();
Kind hitmarkKind();
Kind findGoalKind();

// "C3 : L2 : J5": chapter, level and jump count.
std::string statusText(const Store& s);

}  // namespace quillo
