// The goal of a level: `goal`, or `goal_last` in a chapter's last level, which tells Next that
// the chapter is over. Reaching it opens the level-won panel.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

class Game;

Kind goalKind();
Kind goalLastKind();

// Clears the moving hazards of a won level.
void killBad(Game& g);

}  // namespace quillo
