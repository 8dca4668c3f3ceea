// `aim_draw`: while the player aims a jump, the dotted red path the jump will take, from the
// body to the first block it would meet.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

struct AimDrawVars : KindVars {
    double maxjump = 11;
};

Kind aimDrawKind();

}  // namespace quillo
