// `fallBlock`: a block that falls under a weak gravity, comes to rest on what lies under it,
// and checks every third frame whether it should fall again.
#pragma once

#include "engine/entity.hpp"
#include "engine/kind.hpp"

namespace quillo {

class Game;

struct FallBlockVars : KindVars {
    int checkForFall = 1;  // 1, 2, 3: the check runs when found at 3
    int sfx = 1;           // 0: the landing sound is armed
    EntityRef bottom;      // the falling block found under this one by the last check
};

Kind fallBlockKind();

// The block's scripts.
void setGravity(Entity& e);
void killBlockGravity(Entity& e);
void fall(Game& g, Entity& e);

}  // namespace quillo
