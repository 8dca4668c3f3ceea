/*
 * Sends an entity upwards that adds a puff of smoke at each draw, then bursts and destroys itself
 * when its timer ends.
 */
#include "menus/firework.hpp"

#include <cmath>

#include "menus/names.hpp"
#include "state/game.hpp"

namespace quillo {

constexpr int kBurstTimer = 0;

Kind fireworkKind() {
    Kind k(kinds::fwr);
    k.sprite = sprites::fwr_s;
    k.create = [](Game& g, Entity& e) {
        e.setMotion(90, 3);
        // The random delay between 100 and 200 is rounded because the timer is given a whole
        // number.
        e.setTimer(kBurstTimer, static_cast<int>(std::lround(g.world.random().range(100, 200))));
    };
    k.draw = [](Game& g, Entity& e) {
        g.draw().self(e);
        g.world.effects().create(Effects::Type::Smoke, e.x(), e.y(), Effects::Size::Small, {40, 40, 40}, true);
    };
    k.timer[kBurstTimer] = [](Game& g, Entity& e) {
        g.world.effects().create(Effects::Type::Firework, e.x(), e.y(), Effects::Size::Large, {0, 255, 0}, true);
        g.world.destroy(e);
    };
    return k;
}

}  // namespace quillo
