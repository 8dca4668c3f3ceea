// `head`: sits on the body and turns toward the pointer; in shoot mode it aims the laser and
// fires rockets.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

struct HeadVars : KindVars {
    int aimline = 0;  // 1 while a shot is armed
};

inline constexpr int kRocketRewardTimer = 0;

Kind headKind();

// Where the head is drawn: on the body as it stands after this frame's move. Its own position,
// which the rules read (the robots watch it), is set before the move and so lags a frame in flight.
struct HeadPlace {
    double x, y;
};
HeadPlace headPlace(Game& g, const Entity& head);

// The laser's colour for a `laser` setting; "c_black" draws black, then a white-to-black line over it.
Colour laserColour(const std::string& laser);

}  // namespace quillo
