// The one table of the game's kinds.
#include "elements/blocks.hpp"
#include "elements/fall_block.hpp"
#include "elements/touchfall.hpp"
#include "player/aim_draw.hpp"
#include "player/followme.hpp"
#include "player/head.hpp"
#include "player/legs.hpp"
#include "scoring/goal.hpp"
#include "state/game.hpp"
#include "state/master.hpp"

namespace quillo {

// Calls each maker in the list once and hands its Kind to the registry. A new kind needs its maker
// here, as a function without parameters that returns a Kind.
void addGameKinds(KindRegistry& kinds) {
    for (Kind (*make)() : {masterKind, platformKind, steelKind, fallBlockKind, touchfallKind, tntKind, goalKind,
                           legsKind, headKind, followmeKind, aimDrawKind})
        kinds.add(make());
}

KindRegistry gameKinds(const SpriteSet& sprites) {
    KindRegistry kinds;
    addGameKinds(kinds);
    // Resolving comes after the last add, so that it covers the whole table.
    kinds.resolve(sprites);
    return kinds;
}

}  // namespace quillo
