// `lava_spawn`, a source that drops lava from the top of the level at random, and `lava`, the
// drops: they fall under a weak slanting gravity, splash off blocks up to three times, then die;
// a live drop kills the player and burns through falling blocks.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

struct LavaSpawnVars : KindVars {
    double lavachance = 120;  // one drop per this many frames, on average
};

struct LavaVars : KindVars {
    int bounces = 0;     // splashes so far; 4 once dead
    int maxbounces = 3;  // splashes before it dies
    int dead = 0;        // 1: invisible, still, harmless
    double stopdir = 0;  // motion saved while the game is paused
    double stopspeed = 0;
};

Kind lavaSpawnKind();
Kind lavaKind();

}  // namespace quillo
