#include "elements/rocks.hpp"

#include "elements/common_reactions.hpp"
#include "elements/names.hpp"
#include "player/names.hpp"
#include "state/game.hpp"

namespace quillo {
namespace {

constexpr double kRockSpeed = 5;
constexpr int kFlyOnTimer = 0;  // after a pause

void flyOn(Entity& e, double direction) {
    e.setMotion(direction, kRockSpeed);
    e.setAngle(direction);
}

// Several rocks striking at once make one sound.
void hitSound(Game& g) {
    if (!g.sound().isPlaying(sounds::rockethit_sfx)) g.sound().play(sounds::rockethit_sfx);
}

Kind rock(const KindName& name, double direction) {
    Kind k(name);
    k.tags = {tags::rock, tags::hazard, tags::pausable};
    k.sprite = sprites::badRock_s;
    k.depth = -5;
    k.create = [direction](Game&, Entity& e) { flyOn(e, direction); };
    k.step = [](Game& g, Entity& e) { smokeTrail(g, e); };
    // Only the still death block; the moving ones let rocks through.
    k.on(kinds::death, [](Game& g, Entity& e, Entity& block) {
        g.world.destroy(block);
        g.sound().play(sounds::blockdestroy_sfx);
        g.world.changeKind(e, kinds::rocket_explo);
    });
    const CollisionReaction kill = [](Game& g, Entity&, Entity&) { killPlayer(g); };
    k.on(kinds::legs, kill).on(kinds::head, kill);
    k.on(kinds::steel, [](Game& g, Entity& e, Entity&) {
        hitSound(g);
        ring(g, e.x(), e.y(), kRingBlack, true);
        g.world.destroy(e);
    });
    k.on(kinds::platform, [](Game& g, Entity& e, Entity&) {
        hitSound(g);
        g.world.destroy(e);
    });
    k.on(kinds::fallBlock, [](Game& g, Entity& e, Entity&) { g.world.changeKind(e, kinds::rocket_explo); });
    k.outsideRoom = removeSelf;
    // A pause stops it at once keeping its direction (which a bounce block may have turned); it
    // flies on a frame after the game goes on.
    k.pause = [](Game&, Entity& e) { e.setSpeed(0); };
    k.resume = [](Game&, Entity& e) { e.setTimer(kFlyOnTimer, 1); };
    k.timer[kFlyOnTimer] = [](Game&, Entity& e) { flyOn(e, e.direction()); };
    return k;
}

}  // namespace

Kind badRockLeftKind() { return rock(kinds::bad_rock_left, 180); }
Kind badRockRightKind() { return rock(kinds::bad_rock_right, 0); }
Kind badRockDownKind() { return rock(kinds::bad_rock_down, 270); }
Kind badRockUpKind() { return rock(kinds::bad_rock_up, 90); }

}  // namespace quillo
