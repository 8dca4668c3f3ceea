#include "elements/kinds.hpp"

#include "elements/blocks.hpp"
#include "elements/explosion.hpp"
#include "elements/fall_block.hpp"
#include "elements/rocket.hpp"
#include "elements/smoke.hpp"
#include "elements/tnt.hpp"
#include "elements/touchfall.hpp"

namespace quillo {

void addElementKinds(KindRegistry& kinds) {
    for (Kind (*make)() : {platformKind, steelKind, fallBlockKind, touchfallKind, tntKind, rocketKind,
                           rocketExploKind, exploKind, newSmokeKind, smokeupKind, bigsmokeupKind,
                           smokeSpawnerKind, columnBoomKind})
        kinds.add(make());
}

}  // namespace quillo
