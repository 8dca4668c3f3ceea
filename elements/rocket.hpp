// `rocket`, the player's rocket, and `rocket_explo`, the blast it (or a rock) bursts into: for
// 20 frames the blast clears every falling block within a reach that shrinks by one a frame.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

// A blast lasts this many frames, and its first sweep reaches as far.
inline constexpr int kBlastFrames = 20;

struct RocketExploVars : KindVars {
    int life = kBlastFrames;  // the reach of the next sweep
};

Kind rocketKind();
Kind rocketExploKind();

}  // namespace quillo
