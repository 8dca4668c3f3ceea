/*
 * Makes lava drops at random along the top of the room and runs each from its fall to its end. The
 * source's step creates a drop, whose collisions then send it to `splash`, end it against a robot,
 * or restart the room when it meets the player. A spent drop lingers unseen until kGoneTimer
 * removes it. A pause works through two more timers, which save the motion in the drop's variables
 * and give it back.
 */
#include "elements/lava.hpp"

#include "elements/common_reactions.hpp"
#include "elements/names.hpp"
#include "engine/geometry.hpp"
#include "player/death_effect.hpp"
#include "player/names.hpp"
#include "state/game.hpp"

namespace quillo {
namespace {

constexpr double kLavaGravity = 0.05;
constexpr double kSplashSpeed = 2;
constexpr int kGoneTimer = 0;
constexpr int kPauseTimer = 1;
constexpr int kResumeTimer = 2;

void splashSound(Game& g) { playAtRandomVolume(g, sounds::lava_sfx, 0.1, 0.2); }

void vanish(Game& g, Entity& e) {
    splashSound(g);
    g.world.destroy(e);
}

// With maxbounces at 3, the first three contacts raise `bounces` from 0 to 3 and throw the drop
// off again; the fourth finds 3 == 3 and kills it. Setting 4 then makes later contacts match
// neither branch, so they only sound. That 4 must stay above maxbounces, or a dead drop would
// splash off again.
void splash(Game& g, Entity& e) {
    LavaVars& v = e.vars(kinds::lava);
    Random& r = g.world.random();
    if (v.bounces < v.maxbounces) {
        // Off upward at an angle between about 11 and 169 degrees; gravity goes on pulling.
        const double dx = r.range(-5, 5);
        const double dy = r.range(-8, -1);
        e.setMotion(pointDirection(e.x(), e.y(), e.x() + dx, e.y() + dy), kSplashSpeed);
        ++v.bounces;
    } else if (v.bounces == v.maxbounces) {
        e.setTimer(kGoneTimer, 60);
        v.dead = 1;
        v.bounces = 4;
        e.setGravity(0);
        e.setMotion(0, 0);
    }
    splashSound(g);
}

}  // namespace

Kind lavaSpawnKind() {
    Kind k(kinds::lava_spawn);
    k.tags = {tags::hazard};
    k.sprite = sprites::lavaSpawn_s;
    k.visible = false;  // drops come from anywhere along the top, not from where the source stands
    k.vars = VarTable::of<LavaSpawnVars>().field("lavachance", &LavaSpawnVars::lavachance);
    k.create = [](Game& g, Entity&) { g.world.random().freshSeed(); };
    k.step = [](Game& g, Entity&, LavaSpawnVars& v) {
        World& w = g.world;
        // The draw comes before the `yousure` test, so a number is used up even while that kind
        // holds the drops back. In a room 640 wide, drops start at x from 10 to 630.
        if (w.random().roundedUp(v.lavachance) == 1 && !w.exists(kinds::yousure))
            w.create(kinds::lava, w.random().range(10, w.roomWidth() - 10), 5);
    };
    return k;
}

Kind lavaKind() {
    Kind k(kinds::lava);
    k.tags = {tags::hazard, tags::pausable};
    k.sprite = sprites::lava_s;
    k.depth = -4;
    k.vars = VarTable::of<LavaVars>()
                 .field("bounces", &LavaVars::bounces)
                 .field("maxbounces", &LavaVars::maxbounces)
                 .field("dead", &LavaVars::dead)
                 .field("stopdir", &LavaVars::stopdir)
                 .field("stopspeed", &LavaVars::stopspeed);
    k.create = [](Game& g, Entity& e) {
        Random& r = g.world.random();
        r.freshSeed();
        e.setGravity(kLavaGravity);
        // 270 is straight down, so the pull leans up to 20 degrees to either side.
        e.gravityDirection = r.range(250, 290);
    };
    // It turns and smokes even while the game is paused.
    k.step = [](Game& g, Entity& e, LavaVars& v) {
        e.setAngle(e.angle() < 359 ? e.angle() + 3 : 0);
        Random& r = g.world.random();
        const int roll = r.roundedUp(5);
        const double dx = r.range(-7, 7);
        if (roll == 1) g.world.create(kinds::smokeup, e.x() + dx, e.y());
        if (v.dead == 1) e.setSprite(sprites::emptySprite);
    };
    const CollisionReaction quench = [](Game& g, Entity& e, Entity&) { vanish(g, e); };
    k.on(kinds::killerbot_up_down, quench).on(kinds::killerbot_left_right, quench);
    const CollisionReaction burn = [](Game& g, Entity&, Entity&, LavaVars& v) {
        // A dead drop can still meet the player during its last 60 frames; this test is what makes
        // it harmless.
        if (v.dead == 1) return;
        showDeath(g);
        g.sound().play(sounds::death_sfx);
        playAtRandomVolume(g, sounds::lava_sfx, 0.2, 0.3);
        g.world.restartRoom();
    };
    k.on(kinds::legs, burn).on(kinds::head, burn);
    const CollisionReaction splashOff = [](Game& g, Entity& e, Entity&) { splash(g, e); };
    k.on(kinds::steel, splashOff).on(kinds::platform, splashOff).on(kinds::touchfall, splashOff);
    // It burns through the block and stays there unseen for a second, still a live drop.
    k.on(kinds::fallBlock, [](Game& g, Entity& e, Entity& block) {
        g.world.destroy(block);
        e.setGravity(0);
        e.setMotion(0, 0);
        e.setSprite(sprites::emptySprite);
        // With `dead` still 0, touching another falling block in that second burns it too and
        // starts the 60 frames again.
        e.setTimer(kGoneTimer, 60);
        splashSound(g);
        g.sound().play(sounds::blockdestroy_sfx);
    });
    k.outsideRoom = vanish;
    k.timer[kGoneTimer] = removeSelf;
    // It stops, and goes on, a frame after the game pauses and goes on.
    k.pause = [](Game&, Entity& e) { e.setTimer(kPauseTimer, 1); };
    k.resume = [](Game&, Entity& e) { e.setTimer(kResumeTimer, 1); };
    k.timer[kPauseTimer] = [](Game&, Entity& e, LavaVars& v) {
        // Both values must be read before `stop()`, which would wipe the speed to be saved.
        v.stopdir = e.direction();
        v.stopspeed = e.speed();
        e.stop();
        e.setGravity(0);
    };
    k.timer[kResumeTimer] = [](Game&, Entity& e, LavaVars& v) {  // a drop that was still stays still
        // A dead drop saved 0 and 0, so it takes the other branch and gets no gravity back.
        if (v.stopdir != 0 && v.stopspeed != 0) {
            e.setGravity(kLavaGravity);
            e.setMotion(v.stopdir, v.stopspeed);
        } else {
            e.setGravity(0);
        }
    };
    return k;
}

}  // namespace quillo
