// A firework that rises trailing smoke and bursts; rooms place it for show.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

Kind fireworkKind();

}  // namespace quillo
