// `goal`: what the player has to reach in a level. It is solid, so the figure can stand on it.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

Kind goalKind();

}  // namespace quillo
