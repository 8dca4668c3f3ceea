// The still blocks: `platform` (the common floor), `steel` (walls) and `tnt` (a crate of explosives).
#pragma once

#include "engine/kind.hpp"

namespace quillo {

Kind platformKind();
Kind steelKind();
Kind tntKind();

}  // namespace quillo
