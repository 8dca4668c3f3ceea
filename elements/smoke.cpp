/*
 * Builds kinds of short-lived smoke pictures and a spawner that keeps making one of them. The
 * shared builder starts a timer when the entity is made, and the draw call reads that same timer
 * to work out the opacity, so fading and removal stay in step. The column effect is the same
 * recipe with another depth.
 */
#include "elements/smoke.hpp"

#include "elements/common_reactions.hpp"
#include "elements/names.hpp"
#include "state/game.hpp"

namespace quillo {

constexpr int kGoneTimer = 0;
namespace {

// A kind that rises at `rise` units a frame (0: stays put) and goes `frames` frames after it is
// made, fading out as its time runs down.
Kind fading(const KindName& name, const SpriteName& sprite, int frames, double rise) {
    Kind k(name);
    k.sprite = sprite;
    k.depth = 5;
    k.create = [frames, rise](Game&, Entity& e) {
        if (rise > 0) e.setMotion(90, rise);
        e.setTimer(kGoneTimer, frames);
    };
    k.timer[kGoneTimer] = removeSelf;
    k.draw = [frames](Game& g, Entity& e) {
        // The cast keeps the fraction: 21 frames left of 42 give 0.5, where whole-number division
        // would give 0.
        const double left = static_cast<double>(e.timer(kGoneTimer)) / frames;
        g.draw().sprite(e.sprite(), e.x(), e.y(), e.angle(), e.xscale(), e.yscale(), e.blend, e.alpha * left);
    };
    return k;
}

}  // namespace

Kind newSmokeKind() { return fading(kinds::newSmoke, sprites::newSmoke_s, 42, 0); }
Kind smokeupKind() { return fading(kinds::smokeup, sprites::smokeup_s, 40, 1); }
Kind bigsmokeupKind() { return fading(kinds::bigsmokeup, sprites::bigsmokeup_s, 42, 1.5); }

Kind smokeSpawnerKind() {
    Kind k(kinds::smokeSpawner);
    k.sprite = sprites::smokeSpawner_s;
    k.depth = 1;
    k.step = [](Game& g, Entity& e) {
        Random& r = g.world.random();
        // All three numbers are drawn whatever the roll; drawing the offsets only on a hit would
        // shift the random sequence for later users.
        const int roll = r.roundedUp(5);
        const double dx = r.range(-7, 7);
        const double dy = r.range(-7, 7);
        if (roll == 1) g.world.create(kinds::smokeup, e.x() + dx, e.y() + dy);
    };
    return k;
}

Kind columnBoomKind() {
    Kind k = fading(kinds::columnBOOM, sprites::columnBOOM_s, 30, 0);
    k.depth = -15;
    return k;
}

}  // namespace quillo
