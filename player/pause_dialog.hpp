// The pause dialog `yousure`: back to the level (No), restart it, or save and leave (Yes); on the
// touch layout also explore mode, which lets the player drag the view. While it is open the
// moving hazards stand still.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

inline constexpr int kCloseTimer = 3;

Kind pauseDialogKind();
Kind pauseNoKind();
Kind pauseYesKind();
Kind exploreButtonKind();

}  // namespace quillo
