// The still blocks: `platform` (the common floor) and `steel` (walls that explosions break).
#pragma once

#include "engine/kind.hpp"

namespace quillo {

Kind platformKind();
Kind steelKind();

}  // namespace quillo
