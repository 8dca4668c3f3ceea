/*
 * Keeps the head 10 units above the body, turns it to the pointer and makes a rocket shot out of a
 * left press and its release. The press sets `aimline` through `arm`, drawing shows the laser
 * while it is 1, and the release goes to `fire`, which spends a rocket and clears it. Both read
 * the mode and the stock from the shared store.
 */
#include "player/head.hpp"

#include "elements/names.hpp"
#include "engine/geometry.hpp"
#include "player/hair.hpp"
#include "player/names.hpp"
#include "scoring/names.hpp"
#include "state/game.hpp"

namespace quillo {
namespace {

constexpr double kHeadAbove = 10;

void arm(Game& g, Entity& e) {
    const Store& s = g.store;
    // A press meant for an open dialog must not ready a shot as well.
    if (g.world.exists(kinds::yousure) || g.world.exists(kinds::youwin) || g.world.exists(kinds::confirm)) return;
    if (s.shootmode == 1 && s.rockets > 0 && s.switching == 0) e.vars(kinds::head).aimline = 1;
}

// No dialog guard here: a shot armed before a dialog opened still goes.
void fire(Game& g, Entity& e) {
    Store& s = g.store;
    HeadVars& v = e.vars(kinds::head);
    // Mode and stock are checked again because they may have changed since the press.
    if (s.shootmode == 1 && s.rockets > 0 && v.aimline == 1) {
        s.rockets -= 1;
        g.world.create(kinds::rocket, e.x(), e.y());
        g.sound().play(sounds::rocketfire_sfx);
        if (s.destroyerMode) g.world.create(kinds::tnt, g.world.pointerX() - 8, g.world.pointerY() - 8);
    }
    // Cleared even when nothing was fired, so the armed state does not outlast the release.
    v.aimline = 0;
}

void drawLaser(Game& g, const Entity& e) {
    Canvas& draw = g.draw();
    const double px = g.world.pointerX(), py = g.world.pointerY();
    draw.setColour(laserColour(g.store.laser));
    draw.line(e.x(), e.y(), px, py, 3);
    if (g.store.laser == "c_black") draw.gradientLine(e.x(), e.y(), px, py, 3, kWhite, kBlack);
    draw.setColour(kBlack);
}

}  // namespace

Colour laserColour(const std::string& laser) {
    if (laser == "c_red") return {255, 0, 0};
    if (laser == "c_pink") return {255, 0, 255};
    if (laser == "c_blue") return {0, 0, 255};
    if (laser == "c_purple") return {145, 0, 255};
    if (laser == "c_black") return {0, 0, 0};
    // Green is the result for every setting not matched above.
    return {0, 255, 0};
}

HeadPlace headPlace(Game& g, const Entity& head) {
    if (const Entity* legs = g.world.first(kinds::legs)) return {legs->x(), legs->y() - kHeadAbove};
    return {head.x(), head.y()};
}

Kind headKind() {
    Kind k(kinds::head);
    k.sprite = sprites::head_smooth_s;
    k.depth = -11;
    k.vars = VarTable::of<HeadVars>().field("aimline", &HeadVars::aimline);
    k.create = [](Game& g, Entity& e) {
        wearHair(g, e);
        // Two frames on, after the level's room has set its own stock.
        e.setTimer(kRocketRewardTimer, 2);
    };
    k.step = [](Game& g, Entity& e) {
        // Moved first, since the direction below is measured from the new position.
        if (const Entity* legs = g.world.first(kinds::legs)) e.setPosition(legs->x(), legs->y() - kHeadAbove);
        const double dir = pointDirection(e.x(), e.y(), g.world.pointerX(), g.world.pointerY());
        // Facing left, the mirrored picture keeps the face upright when turned past 90 degrees.
        e.setSprite(dir < 90 || dir > 270 ? sprites::head_smooth_s : sprites::headL_smooth_s);
        e.setAngle(dir);
    };
    k.timer[kRocketRewardTimer] = [](Game& g, Entity&) {
        // Replaces the stock rather than adding to it: a room that set 3 ends up with 99.
        if (g.store.manyrockets) g.store.rockets = 99;
    };
    k.pressedAnywhere[kLeft] = arm;
    k.releasedAnywhere[kLeft] = fire;
    k.draw = [](Game& g, Entity& e, HeadVars& v) {
        // The laser goes first so that the head's picture covers its start.
        if (v.aimline == 1) drawLaser(g, e);
        const HeadPlace at = headPlace(g, e);
        g.draw().sprite(e.sprite(), at.x, at.y, e.angle(), e.xscale(), e.yscale(), e.blend, e.alpha);
    };
    return k;
}

}  // namespace quillo
