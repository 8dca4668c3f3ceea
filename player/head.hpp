// `head`: sits on the body and turns toward the pointer.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

Kind headKind();

}  // namespace quillo
