// Bounce blocks: `bounceup` turns rockets back vertically, `bounceside` turns rockets and rocks
// back horizontally. Both are solid; after each bounce they rest for 3 frames, looking pressed.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

struct BounceVars : KindVars {
    int bounce = 0;  // 1 during the cool-down after a bounce
};

Kind bounceupKind();
Kind bouncesideKind();

}  // namespace quillo
