#include "elements/bounce_blocks.hpp"

#include "elements/common_reactions.hpp"
#include "state/game.hpp"

namespace quillo {
namespace {

enum class Axis { Vertical, Horizontal };

// Turns back the part of the shot's motion along the axis. A shot touching two blocks at once
// (the seam of a row) is turned once: after this frame's move its motion along the axis already
// runs against the way it moved when an earlier block turned it.
void turnBack(Entity& shot, Axis axis) {
    if (axis == Axis::Vertical) {
        const double moved = shot.y() - shot.yprevious();
        if (shot.vspeed() != 0 && shot.vspeed() * moved >= 0) shot.setVspeed(-shot.vspeed());
    } else {
        const double moved = shot.x() - shot.xprevious();
        if (shot.hspeed() != 0 && shot.hspeed() * moved >= 0) shot.setHspeed(-shot.hspeed());
    }
    shot.setAngle(shot.direction());
}

Kind bounceBlock(const char* name, const char* ready, const char* pressed, Axis axis,
                 std::initializer_list<const char*> shots) {
    Kind k(name);
    k.sprite = ready;
    k.solid = true;
    k.vars = VarTable::of<BounceVars>().field("bounce", &BounceVars::bounce);
    k.create = [](Game&, Entity& e) { e.vars<BounceVars>().bounce = 0; };
    const std::string pressedLook = pressed;
    const CollisionReaction bounce = [axis, pressedLook](Game& g, Entity& e, Entity& shot) {
        BounceVars& v = e.vars<BounceVars>();
        if (v.bounce != 0) return;
        turnBack(shot, axis);
        g.sound().play("bounce_sfx");
        v.bounce = 1;
        e.setTimer(0, 3);
        e.setSprite(pressedLook);
    };
    for (const char* shot : shots) k.on(shot, bounce);
    const std::string readyLook = ready;
    k.timer[0] = [readyLook](Game&, Entity& e) {
        e.vars<BounceVars>().bounce = 0;
        e.setSprite(readyLook);
    };
    k.on("explo", breakAfterExplosion(1));
    k.timer[1] = removeSelf;
    return k;
}

}  // namespace

Kind bounceupKind() {
    return bounceBlock("bounceup", "bounceblockHori_s", "bounceblockHori_si", Axis::Vertical, {"rocket"});
}

Kind bouncesideKind() {
    return bounceBlock("bounceside", "bounceblockVert_s", "bounceblockVert_si", Axis::Horizontal,
                       {"rocket", "bad_rock_left", "bad_rock_right", "bad_rock_down", "bad_rock_up"});
}

}  // namespace quillo
