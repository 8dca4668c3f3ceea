// The in-level hints: a dark layer over the room that fades in the first 40 frames, and a box
// of text in the view's top left corner for the whole level.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

struct HintVars : KindVars {
    double alp = 0.8;  // the dark layer's opacity
};

Kind clickToJumpKind();
Kind thenHereToJumpKind();
Kind changeModeKind();
Kind aimgoneKind();

}  // namespace quillo
