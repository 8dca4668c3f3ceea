#include "elements/tnt.hpp"

#include "elements/names.hpp"
#include "state/game.hpp"

namespace quillo {

constexpr int kExplodeTimer = 0;

Kind tntKind() {
    Kind k(kinds::tnt);
    k.tags = {tags::block};
    k.sprite = sprites::tnt_s;
    k.solid = true;
    // Struck directly it goes off in the same frame, taking what struck it along.
    const CollisionReaction struck = [](Game& g, Entity& e, Entity& striker) {
        g.world.changeKind(e, kinds::explo);
        g.sound().play(sounds::rockethit_sfx);
        g.world.destroy(striker);
    };
    k.on(kinds::rocket, struck).on(kinds::rocket_explo, struck);
    k.on(tags::rock, struck);
    k.on(kinds::lava, [](Game& g, Entity& e, Entity& drop) {
        g.world.changeKind(e, kinds::explo);
        g.world.destroy(drop);
    });
    // An explosion sets it off a frame later, so a row of crates goes one crate per frame.
    k.on(kinds::explo, [](Game&, Entity& e, Entity&) { e.setTimer(kExplodeTimer, 1); });
    k.timer[kExplodeTimer] = [](Game& g, Entity& e) { g.world.changeKind(e, kinds::explo); };
    return k;
}

}  // namespace quillo
