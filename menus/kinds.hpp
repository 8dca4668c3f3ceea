// The kinds of the screens outside the levels.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

void addMenuKinds(KindRegistry& kinds);

}  // namespace quillo
