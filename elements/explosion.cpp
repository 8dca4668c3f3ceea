#include "elements/explosion.hpp"

#include "state/game.hpp"

namespace quillo {

Kind exploKind() {
    Kind k("explo");
    k.sprite = "explo_s";
    k.depth = -15;
    k.create = [](Game& g, Entity& e) {
        g.sound().play("rockethit_sfx");
        g.world.setSpeed(30);
        e.setTimer(0, 12);
    };
    // Any explosion's end brings back full pace, even while later ones of a chain still run.
    k.timer[0] = [](Game& g, Entity& e) {
        g.world.setSpeed(60);
        g.world.destroy(e);
    };
    return k;
}

}  // namespace quillo
