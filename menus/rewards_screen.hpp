// The rewards screen: the laser colour pickers and the reward switches.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

struct RewardSwitchVars : KindVars {
    int locked = 1;  // fixed at creation: whether the reward was still to be won
};

// greenlas, redlas, pinklas, bluelas, purplelas, blacklas.
Kind greenLaserKind();
Kind redLaserKind();
Kind pinkLaserKind();
Kind blueLaserKind();
Kind purpleLaserKind();
Kind blackLaserKind();

Kind destroyerSwitchKind();
Kind rocketSwitchKind();
Kind mohawkSwitchKind();
Kind bfroSwitchKind();
Kind cfroSwitchKind();

}  // namespace quillo
