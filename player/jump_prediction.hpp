// `jump_prediction`: the switch that turns the jump preview on and off.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

Kind jumpPredictionKind();

}  // namespace quillo
