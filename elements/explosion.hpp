// `explo`, the explosion: it slows the whole game to half pace for its 12 frames. It has no
// collision reactions of its own; blocks, crates and robots react to touching it.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

Kind exploKind();

}  // namespace quillo
