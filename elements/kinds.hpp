// The level elements' kinds: blocks, rockets and explosives, hazards, robots and rocks.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

void addElementKinds(KindRegistry& kinds);

}  // namespace quillo
