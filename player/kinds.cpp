/*
 * Fills the registry with the kinds of the figure and the level controls by calling each factory
 * in one list and adding what it returns. A new kind needs a factory without parameters to join
 * the list, since its entries are plain function pointers.
 */
#include "player/kinds.hpp"

#include "player/aim_draw.hpp"
#include "player/followme.hpp"
#include "player/head.hpp"
#include "player/hints.hpp"
#include "player/jump_prediction.hpp"
#include "player/legs.hpp"
#include "player/level_bar.hpp"
#include "player/pause_dialog.hpp"
#include "scoring/cards.hpp"
#include "state/controls.hpp"

namespace quillo {

void addPlayerKinds(KindRegistry& kinds) {
    for (Kind (*make)() : {legsKind, headKind, followmeKind, aimDrawKind, jumpPredictionKind, controlKind,
                           modeSwitchKind, menuButtonKind, hitmarkKind, findGoalKind, pauseDialogKind, pauseNoKind,
                           pauseYesKind, exploreButtonKind, clickToJumpKind, thenHereToJumpKind, changeModeKind,
                           aimgoneKind, padCursorKind, confirmKind, confirmYesKind, confirmNoKind})
        kinds.add(make());
}

}  // namespace quillo
