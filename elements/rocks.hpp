// The rocks killer robots throw, named by the way they fly at 5 units a frame: `bad_rock_left`,
// `bad_rock_right`, `bad_rock_down` and `bad_rock_up`. They kill the player, stop at steel and
// platforms, and burst into rocket blasts on falling blocks and still death blocks.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

Kind badRockLeftKind();
Kind badRockRightKind();
Kind badRockDownKind();
Kind badRockUpKind();

}  // namespace quillo
