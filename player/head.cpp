#include "player/head.hpp"

#include "engine/geometry.hpp"
#include "state/game.hpp"

namespace quillo {

Kind headKind() {
    Kind k("head");
    k.sprite = "head_smooth_s";
    k.depth = -11;
    k.step = [](Game& g, Entity& e) {
        if (const Entity* legs = g.world.first("legs")) e.setPosition(legs->x(), legs->y() - 10);
        const double dir = pointDirection(e.x(), e.y(), g.world.pointerX(), g.world.pointerY());
        // Facing left, the mirrored picture keeps the face upright when turned past 90 degrees.
        e.setSprite(dir < 90 || dir > 270 ? "head_smooth_s" : "headL_smooth_s");
        e.setAngle(dir);
    };
    return k;
}

}  // namespace quillo
