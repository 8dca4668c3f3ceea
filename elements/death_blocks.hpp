// Death blocks: `death` stands still; `death_updown` and `death_leftright` move to and fro along
// one line at half a unit a frame, turning back at obstacles. Touching any of them kills the player.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

Kind deathKind();
Kind deathUpdownKind();
Kind deathLeftrightKind();

}  // namespace quillo
