// `legs`: the player figure's body. It falls, jumps toward the pointer, makes one weaker second
// jump in the air, lands on blocks, counts the jumps, and restarts the level when it falls out.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

struct LegsVars : KindVars {
    int dive = 0;         // 1 once the second jump is used since the last ground jump
    double maxjump = 11;  // speed of a ground jump
    int click = 0;        // 1 when the aim has gone stale (no release for 60000 frames)
    int touch = 0;        // 1 after a landing, 0 after a jump
};

inline constexpr int kStaleAimTimer = 0;
inline constexpr int kMusicTimer = 1;
inline constexpr int kStaleAimFrames = 60000;

Kind legsKind();

}  // namespace quillo
