#include "elements/tnt.hpp"

#include "state/game.hpp"

namespace quillo {

Kind tntKind() {
    Kind k("tnt");
    k.sprite = "tnt_s";
    k.solid = true;
    // Struck directly it goes off in the same frame, taking what struck it along.
    const CollisionReaction struck = [](Game& g, Entity& e, Entity& striker) {
        g.world.changeKind(e, "explo");
        g.sound().play("rockethit_sfx");
        g.world.destroy(striker);
    };
    k.on("rocket", struck).on("rocket_explo", struck);
    for (const char* rock : {"bad_rock_left", "bad_rock_right", "bad_rock_down", "bad_rock_up"}) k.on(rock, struck);
    k.on("lava", [](Game& g, Entity& e, Entity& drop) {
        g.world.changeKind(e, "explo");
        g.world.destroy(drop);
    });
    // An explosion sets it off a frame later, so a row of crates goes one crate per frame.
    k.on("explo", [](Game&, Entity& e, Entity&) { e.setTimer(0, 1); });
    k.timer[0] = [](Game& g, Entity& e) { g.world.changeKind(e, "explo"); };
    return k;
}

}  // namespace quillo
