// The kinds that end a level and announce rewards.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

void addScoringKinds(KindRegistry& kinds);

}  // namespace quillo
