/*
 * Gathers the kinds of every subsystem into one registry and only then resolves them against the
 * sprites, so that resolving sees the complete list.
 */
#include "app/kinds.hpp"

#include "elements/kinds.hpp"
#include "menus/kinds.hpp"
#include "player/kinds.hpp"
#include "scoring/kinds.hpp"
#include "state/game.hpp"
#include "state/master.hpp"

namespace quillo {

void addGameKinds(KindRegistry& kinds) {
    kinds.add(masterKind());
    addElementKinds(kinds);
    addPlayerKinds(kinds);
    addScoringKinds(kinds);
    addMenuKinds(kinds);
}

KindRegistry gameKinds(const SpriteSet& sprites) {
    KindRegistry kinds;
    addGameKinds(kinds);
    kinds.resolve(sprites);
    return kinds;
}

}  // namespace quillo
