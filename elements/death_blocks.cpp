#include "elements/death_blocks.hpp"

#include "elements/common_reactions.hpp"
#include "elements/names.hpp"
#include "player/names.hpp"
#include "state/game.hpp"

namespace quillo {
namespace {

constexpr double kPatrolSpeed = 0.5;
constexpr int kBreakTimer = 0;
constexpr int kSetOffTimer = 2;  // after a pause

void killOnTouch(Kind& k) {
    const CollisionReaction kill = [](Game& g, Entity&, Entity&) { killPlayer(g); };
    k.on(kinds::legs, kill).on(kinds::head, kill);
}

Kind movingDeath(const KindName& name, const SpriteName& sprite, double firstDirection) {
    Kind k(name);
    k.tags = {tags::hazard, tags::pausable};
    k.sprite = sprite;
    k.create = [firstDirection](Game&, Entity& e) { e.setMotion(firstDirection, kPatrolSpeed); };
    const CollisionReaction turnBack = [](Game& g, Entity& e, Entity&) { g.world.moveBounceSolid(e); };
    for (const KindName& obstacle : std::initializer_list<KindName>{kinds::fallBlock, kinds::platform, kinds::steel, kinds::tnt, kinds::bounceup}) k.on(obstacle, turnBack);
    killOnTouch(k);
    // A pause stops it at once keeping its direction; it sets off again a frame after the game goes on.
    k.pause = [](Game&, Entity& e) { e.setSpeed(0); };
    k.resume = [](Game&, Entity& e) { e.setTimer(kSetOffTimer, 1); };
    k.timer[kSetOffTimer] = [](Game&, Entity& e) { e.setMotion(e.direction(), kPatrolSpeed); };
    return k;
}

}  // namespace

Kind deathKind() {
    Kind k(kinds::death);
    k.sprite = sprites::death_s;
    // Solid, so that falling blocks come to rest on it rather than sinking through it.
    k.solid = true;
    killOnTouch(k);
    k.on(kinds::explo, breakAfterExplosion(kBreakTimer));
    k.timer[kBreakTimer] = removeSelf;
    return k;
}

Kind deathUpdownKind() { return movingDeath(kinds::death_updown, sprites::deathUpdown_s, 270); }
Kind deathLeftrightKind() { return movingDeath(kinds::death_leftright, sprites::deathLeftright_s, 180); }

}  // namespace quillo
