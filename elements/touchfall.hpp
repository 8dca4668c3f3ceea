// `touchfall`: a block that hangs still until the player's body touches it, then becomes a `fallBlock`.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

struct TouchfallVars : KindVars {
    int work = 0;  // 1 once the body has touched it
};

Kind touchfallKind();

}  // namespace quillo
