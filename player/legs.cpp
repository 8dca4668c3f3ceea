#include "player/legs.hpp"

#include <memory>

#include "elements/names.hpp"
#include "engine/geometry.hpp"
#include "player/death_effect.hpp"
#include "player/names.hpp"
#include "scoring/names.hpp"
#include "state/game.hpp"
#include "state/level_music.hpp"

namespace quillo {
namespace {

constexpr double kGroundReach = 17;  // within this far above a solid the body counts as on the ground
constexpr double kSecondJumpShare = 0.6;
constexpr double kLandingSpeed = 2;

bool jumpsAllowed(Game& g) {
    return !g.world.exists(kinds::yousure) && !g.world.exists(kinds::youwin) && !g.world.exists(kinds::confirm) && g.store.shootmode == 0 &&
           g.store.switching == 0;
}

bool airborne(Game& g, const Entity& e) { return g.world.placeFree(e, e.x(), e.y() + kGroundReach); }

double directionToPointer(Game& g, const Entity& e) {
    return pointDirection(e.x(), e.y(), g.world.pointerX(), g.world.pointerY());
}

void secondJump(Game& g, Entity& e) {
    LegsVars& v = e.vars(kinds::legs);
    if (!jumpsAllowed(g) || v.dive != 0 || !airborne(g, e)) return;
    e.setMotion(directionToPointer(g, e), kSecondJumpShare * v.maxjump);
    v.dive = 1;
    v.touch = 0;
    g.sound().play(sounds::jump2_sfx);
}

void groundJump(Game& g, Entity& e) {
    LegsVars& v = e.vars(kinds::legs);
    if (!jumpsAllowed(g) || airborne(g, e)) return;
    const double dir = directionToPointer(g, e);
    e.setMotion(dir, v.maxjump);
    // Only jumps aimed upward count (straight right counts, straight left does not).
    if (dir < 180) addHeld(g.store.jumps, 1);
    v.dive = 0;
    v.touch = 0;
    g.sound().play(sounds::jump_sfx);
}

void jumpStep(Game& g, Entity& e) {
    if (airborne(g, e))
        secondJump(g, e);
    else
        groundJump(g, e);
}

void staleAimReset(Entity& e) {
    e.vars(kinds::legs).click = 0;
    e.setTimer(kStaleAimTimer, kStaleAimFrames);
}

void onPress(Game& g, Entity& e) {
    if (g.store.jumpaim == 0)
        jumpStep(g, e);
    else
        secondJump(g, e);
}

void onLeftRelease(Game& g, Entity& e) {
    if (g.store.jumpaim == 0) return;
    staleAimReset(e);
    jumpStep(g, e);
}

void onRightRelease(Game& g, Entity& e) {
    if (g.store.jumpaim == 0) return;
    staleAimReset(e);
    // From the ground the right button jumps only after a flight that used the second jump.
    if (airborne(g, e))
        secondJump(g, e);
    else if (e.vars(kinds::legs).dive == 1)
        groundJump(g, e);
}

// A landing: against a wall beside the body only the sideways motion stops, so it slides down.
CollisionReaction landing(const KindName* sideKind, double snap) {
    std::shared_ptr<const KindNames> side;
    if (sideKind) side = std::make_shared<const KindNames>(std::initializer_list<KindName>{*sideKind});
    return [side, snap](Game& g, Entity& e, Entity&, LegsVars& v) {
        const bool beside =
            side && g.world.collisionLine(e.x() - 10, e.y(), e.x() + 10, e.y(), g.world.kinds(*side), &e) != nullptr;
        // A fall that comes to rest is heard; standing on the block, frame after frame, is not.
        if (v.touch == 0 && e.vspeed() > kLandingSpeed) g.sound().play(sounds::land_sfx);
        if (beside) {
            e.setHspeed(0);
            // On a floor beside a wall the fall must end too, or its speed grows until the body drops through.
            if (e.vspeed() > 0 && !g.world.placeFree(e, e.x(), e.y() + e.vspeed())) {
                g.world.moveContactSolid(e, 270, e.vspeed());
                e.setVspeed(0);
            }
        } else {
            if (snap > 0) g.world.moveContactSolid(e, 270, snap);
            e.stop();
        }
        v.touch = 1;
    };
}

}  // namespace

Kind legsKind() {
    Kind k(kinds::legs);
    k.sprite = sprites::legs_s;
    k.depth = -10;
    k.vars = VarTable::of<LegsVars>()
                 .field("dive", &LegsVars::dive)
                 .field("maxjump", &LegsVars::maxjump)
                 .field("click", &LegsVars::click)
                 .field("touch", &LegsVars::touch);
    k.create = [](Game& g, Entity& e) {
        e.setGravity(0.5);
        e.gravityDirection = 270;
        g.world.create(kinds::head, e.x(), e.y());
        g.store.jumps = 0;
        g.world.create(kinds::followme, e.x(), e.y());
        g.world.create(kinds::aim_draw, e.x(), e.y());
        e.setTimer(kMusicTimer, 60);
        g.sound().fade(sounds::menumusic, 0, 1000);
        g.sound().fade(sounds::menumusicnotloop, 0, 1000);
    };
    k.pressedAnywhere[kLeft] = onPress;
    k.pressedAnywhere[kRight] = onPress;
    k.releasedAnywhere[kLeft] = onLeftRelease;
    k.releasedAnywhere[kRight] = onRightRelease;
    k.on(kinds::platform, landing(nullptr, 12))
        .on(kinds::steel, landing(&kinds::steel, 0))
        .on(kinds::fallBlock, landing(&kinds::fallBlock, 0))
        .on(kinds::tnt, landing(&kinds::steel, 30))
        .on(kinds::bounceup, landing(&kinds::steel, 0))
        .on(kinds::bounceside, landing(&kinds::steel, 0));
    k.outsideRoom = [](Game& g, Entity& e) {
        if (e.y() <= 500) return;
        showDeath(g);
        g.world.restartRoom();
    };
    k.timer[kStaleAimTimer] = [](Game&, Entity&, LegsVars& v) { v.click = 1; };
    k.timer[kMusicTimer] = [](Game& g, Entity&) {
        g.sound().stop(sounds::menumusic);
        g.sound().stop(sounds::menumusicnotloop);
        startLevelMusic(g);
    };
    k.draw = [](Game& g, Entity& e) {
        g.draw().self(e);
        g.draw().sprite(sprites::whereami_s, e.x(), 0);
    };
    return k;
}

}  // namespace quillo
