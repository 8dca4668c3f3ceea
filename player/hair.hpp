// The hair styles the figure wears in a level: the mohawk's five segments trailing the head, and the big
// or rainbow hairdo turning with it.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

// h1 … h5: each follows the one before it, h1 the head.
Kind mohawkSegmentKind(int segment);
Kind froKind();

// Puts on the chosen hair style; the head calls it at its creation.
void wearHair(Game& g, const Entity& head);

}  // namespace quillo
