// Every kind of the game, subsystem by subsystem, under the names the maps and dumps use.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

void addGameKinds(KindRegistry& kinds);
KindRegistry gameKinds(const SpriteSet& sprites);  // added and resolved

}  // namespace quillo
