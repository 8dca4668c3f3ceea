#include "elements/rocket.hpp"

#include <algorithm>
#include <limits>

#include "elements/common_reactions.hpp"
#include "elements/names.hpp"
#include "engine/geometry.hpp"
#include "state/game.hpp"

namespace quillo {

constexpr int kGoneTimer = 0;
namespace {

constexpr double kRocketSpeed = 5;

// Each blast measures every block against the nearest blast, whichever that is, with its own reach.
void sweep(Game& g, int reach) {
    World& w = g.world;
    const std::vector<Entity*> blasts = w.all(kinds::rocket_explo);
    for (Entity* block : w.all(kinds::fallBlock)) {
        double nearest = std::numeric_limits<double>::infinity();
        for (const Entity* blast : blasts) nearest = std::min(nearest, w.distanceToEntity(*block, *blast));
        if (nearest < reach) shatter(g, *block);
    }
}

void hitSteel(Game& g, Entity& e) {
    ring(g, e.x(), e.y(), kRingBlack, true);
    g.world.destroy(e);
}

}  // namespace

Kind rocketKind() {
    Kind k(kinds::rocket);
    k.sprite = sprites::rocket_s;
    k.depth = -5;
    k.create = [](Game& g, Entity& e) {
        World& w = g.world;
        ring(g, w.pointerX(), w.pointerY(), kRingLime, false);
        // The aim is taken once: moving the pointer afterwards does not steer the rocket.
        e.setMotion(pointDirection(e.x(), e.y(), w.pointerX(), w.pointerY()), kRocketSpeed);
        e.setAngle(e.direction());
    };
    k.step = [](Game& g, Entity& e) { smokeTrail(g, e); };
    const CollisionReaction hitDeath = [](Game& g, Entity& e, Entity& block) {
        shatter(g, block);
        g.world.changeKind(e, kinds::rocket_explo);
    };
    k.on(kinds::death, hitDeath).on(kinds::death_updown, hitDeath).on(kinds::death_leftright, hitDeath);
    k.on(kinds::steel, [](Game& g, Entity& e, Entity&) {
        g.sound().play(sounds::rockethit_sfx);
        hitSteel(g, e);
    });
    k.on(kinds::platform, [](Game& g, Entity& e, Entity&) {
        g.sound().play(sounds::rockethit_sfx);
        g.world.destroy(e);
    });
    // No sound here: the blast's sweep destroys the block.
    k.on(kinds::fallBlock, [](Game& g, Entity& e, Entity&) { g.world.changeKind(e, kinds::rocket_explo); });
    k.outsideRoom = removeSelf;
    return k;
}

Kind rocketExploKind() {
    Kind k(kinds::rocket_explo);
    k.sprite = sprites::rocket_explo_s;
    k.depth = -6;
    k.vars = VarTable::of<RocketExploVars>().field("life", &RocketExploVars::life);
    // It keeps the motion of what turned into it, so it flies on along the rocket's path.
    k.create = [](Game&, Entity& e) {
        e.setTimer(kGoneTimer, kBlastFrames);
    };
    k.step = [](Game& g, Entity&, RocketExploVars& v) {
        int& life = v.life;
        if (life <= 0) return;
        sweep(g, life);
        --life;
    };
    const CollisionReaction hitDeath = [](Game& g, Entity&, Entity& block) { shatter(g, block); };
    k.on(kinds::death, hitDeath).on(kinds::death_updown, hitDeath).on(kinds::death_leftright, hitDeath);
    k.on(kinds::steel, [](Game& g, Entity& e, Entity&) { hitSteel(g, e); });
    k.timer[kGoneTimer] = removeSelf;
    return k;
}

}  // namespace quillo
