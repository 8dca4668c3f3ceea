/*
 * Builds both patrolling robots from one function, with Model choosing where they differ. Each
 * frame the step runs `watch`, which compares the head's position with the robot's and calls
 * `throwRock` for the side it lies on. RobotVars links the handlers: the last rock, whether the
 * throw sound is ready, and the direction kept over a pause. A robot ends by changing kind into an
 * explosion, at once for a rocket and by timer for another explosion.
 */
#include "elements/robots.hpp"

#include "elements/common_reactions.hpp"
#include "elements/names.hpp"
#include "engine/geometry.hpp"
#include "player/death_effect.hpp"
#include "player/names.hpp"
#include "state/game.hpp"

namespace quillo {
namespace {

constexpr double kPatrolSpeed = 0.5;
constexpr int kThrowSoundFrames = 60;
// These index the robot's timers, so the four numbers must stay different.
constexpr int kExplodeTimer = 0;
constexpr int kPauseTimer = 1;
constexpr int kResumeTimer = 2;
constexpr int kShootAgainTimer = 3;

// Decides two things only: whether a throw waits for the sound to be free, and what touching the
// player does.
enum class Model { UpDown, LeftRight };

// Does nothing while the last rock still exists. The rock is made before the sound is considered,
// so a throw may be silent: if a rock is gone after 20 frames, the next flies without sound, as
// `shoot` returns to 1 only after 60.
void throwRock(Game& g, Entity& robot, RobotVars& v, const KindName& rock, Model model) {
    World& w = g.world;
    if (w.find(v.clorock)) return;
    v.clorock = w.create(rock, robot.x(), robot.y()).ref();
    // The left-right robot keeps quiet, and its sound ready, while the throw sound still plays.
    if (v.shoot != 1 || (model == Model::LeftRight && g.sound().isPlaying(sounds::rocketfire_sfx))) return;
    g.sound().play(sounds::rocketfire_sfx);
    robot.setTimer(kShootAgainTimer, kThrowSoundFrames);
    v.shoot = 0;
}

// Throws at a head level with the robot (sideways first) or in its column. A stopped robot
// watches too.
void watch(Game& g, Entity& robot, RobotVars& v, Model model) {
    World& w = g.world;
    v.robotRange = 10;
    if (const Entity* head = w.first(kinds::head)) {
        // Directions run 0 right, 90 up, 180 left, 270 down. For a robot at (100, 100) and a head
        // at (40, 104), d is about 184 and the head is 4 off the robot's line, so the rock goes
        // left.
        const double d = pointDirection(robot.x(), robot.y(), head->x(), head->y());
        const bool level = w.distanceToPoint(robot, robot.x(), head->y()) < v.robotRange;
        const bool column = w.distanceToPoint(robot, head->x(), robot.y()) < v.robotRange;
        // When the head is both level and in the column, two calls can follow; the first fills
        // `clorock`, which makes the second return at once.
        if (level && d > 90 && d < 270) throwRock(g, robot, v, kinds::bad_rock_left, model);
        if (level && (d < 90 || d > 270)) throwRock(g, robot, v, kinds::bad_rock_right, model);
        if (column && d > 180 && d < 360) throwRock(g, robot, v, kinds::bad_rock_down, model);
        if (column && d > 0 && d < 180) throwRock(g, robot, v, kinds::bad_rock_up, model);
    }
    // About one frame in 600, or once in ten seconds at 60 frames a second; a robot beyond the
    // right edge stays quiet.
    if (w.random().real(600) > 599 && robot.x() < w.roomWidth()) {
        g.sound().setVolume(sounds::robot_sfx, 0.3);
        g.sound().play(sounds::robot_sfx);
    }
}

Kind robot(const KindName& name, const SpriteName& sprite, double firstDirection, Model model) {
    Kind k(name);
    k.tags = {tags::hazard, tags::pausable};
    k.sprite = sprite;
    k.depth = -3;
    k.vars = VarTable::of<RobotVars>()
                 .field("clorock", &RobotVars::clorock)
                 .field("shoot", &RobotVars::shoot)
                 .field("pausedir", &RobotVars::pausedir)
                 .field("robotRange", &RobotVars::robotRange);
    k.create = [firstDirection](Game&, Entity& e, RobotVars& v) {
        e.setMotion(firstDirection, kPatrolSpeed);
        v.pausedir = e.direction();
    };
    k.step = [model](Game& g, Entity& e, RobotVars& v) { watch(g, e, v, model); };
    k.timer[kShootAgainTimer] = [](Game&, Entity&, RobotVars& v) { v.shoot = 1; };
    // It stops, and sets off again, a frame after the game pauses and goes on.
    k.pause = [](Game&, Entity& e) { e.setTimer(kPauseTimer, 1); };
    k.resume = [](Game&, Entity& e) { e.setTimer(kResumeTimer, 1); };
    k.timer[kPauseTimer] = [](Game&, Entity& e, RobotVars& v) {
        // Only the direction is saved, since the resume timer sets off again at kPatrolSpeed.
        v.pausedir = e.direction();
        e.stop();
    };
    k.timer[kResumeTimer] = [](Game&, Entity& e, RobotVars& v) { e.setMotion(v.pausedir, kPatrolSpeed); };
    const CollisionReaction kill = model == Model::UpDown
                                       ? CollisionReaction([](Game& g, Entity&, Entity&) { killPlayer(g); })
                                       : CollisionReaction([](Game& g, Entity&, Entity&) {
                                             showDeath(g);
                                             g.world.restartRoom();
                                         });
    k.on(kinds::legs, kill).on(kinds::head, kill);
    // An explosion sets it off a frame later, so robots and crates can set each other off in a chain.
    k.on(kinds::explo, [](Game&, Entity& e, Entity&) { e.setTimer(kExplodeTimer, 1); });
    k.timer[kExplodeTimer] = [](Game& g, Entity& e) { g.world.changeKind(e, kinds::explo); };
    // The explosion keeps the robot's motion and drifts on.
    k.on(kinds::rocket, [](Game& g, Entity& e, Entity& rocket) {
        g.world.changeKind(e, kinds::explo);
        // The rocket has no reaction to robots of its own, so it has to be removed here.
        g.world.destroy(rocket);
    });
    const CollisionReaction turnBack = [](Game& g, Entity& e, Entity&) { g.world.moveBounceSolid(e); };
    k.on(kinds::steel, turnBack).on(kinds::platform, turnBack);
    return k;
}

}  // namespace

Kind killerbotUpDownKind() { return robot(kinds::killerbot_up_down, sprites::killerbotUpDown_s, 270, Model::UpDown); }
Kind killerbotLeftRightKind() {
    return robot(kinds::killerbot_left_right, sprites::killerbotLeftRight_s, 180, Model::LeftRight);
}

}  // namespace quillo
