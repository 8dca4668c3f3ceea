// `master`: made once in the first room, lives for the whole game, and runs start-up.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

Kind masterKind();

}  // namespace quillo
