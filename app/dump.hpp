// One JSON line of the game's state: frame, room, speed, the store, every entity, the sounds
// since the last dump, and with `draws` the draw list of the last frame.
#pragma once

#include <string>

#include "state/game.hpp"

namespace quillo {

std::string dumpState(Game& game, bool draws);

}  // namespace quillo
