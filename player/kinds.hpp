// The player's kinds: the figure and the level controls around it.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

void addPlayerKinds(KindRegistry& kinds);

}  // namespace quillo
