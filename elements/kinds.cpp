/*
 * Fills the registry by calling one maker function after another, each of which builds its Kind
 * afresh and returns it by value.
 */
#include "elements/kinds.hpp"

#include "elements/blocks.hpp"
#include "elements/bounce_blocks.hpp"
#include "elements/death_blocks.hpp"
#include "elements/explosion.hpp"
#include "elements/fall_block.hpp"
#include "elements/lava.hpp"
#include "elements/robots.hpp"
#include "elements/rocket.hpp"
#include "elements/rocks.hpp"
#include "elements/smoke.hpp"
#include "elements/tnt.hpp"
#include "elements/touchfall.hpp"

namespace quillo {

void addElementKinds(KindRegistry& kinds) {
    // Each entry must be a plain function that takes nothing and returns a Kind, since `make` is a
    // pointer to one. An element whose maker is left out is not registered here.
    for (Kind (*make)() : {platformKind, steelKind, fallBlockKind, touchfallKind, tntKind, rocketKind,
                           rocketExploKind, exploKind, newSmokeKind, smokeupKind, bigsmokeupKind,
                           smokeSpawnerKind, columnBoomKind, deathKind, deathUpdownKind, deathLeftrightKind,
                           bounceupKind, bouncesideKind, lavaSpawnKind, lavaKind, killerbotUpDownKind,
                           killerbotLeftRightKind, badRockLeftKind, badRockRightKind, badRockDownKind, badRockUpKind})
        kinds.add(make());
}

}  // namespace quillo
