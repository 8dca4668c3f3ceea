#include "elements/bounce_blocks.hpp"

#include "elements/common_reactions.hpp"
#include "elements/names.hpp"
#include "state/game.hpp"

namespace quillo {

constexpr int kReadyTimer = 0;
constexpr int kBreakTimer = 1;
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

// Rockets bounce off it, and rocks too when `rocksToo`.
Kind bounceBlock(const KindName& name, const ButtonLook& look, Axis axis, bool rocksToo) {
    Kind k(name);
    k.tags = {tags::block};
    k.sprite = look.up;
    k.solid = true;
    k.vars = VarTable::of<BounceVars>().field("bounce", &BounceVars::bounce);
    const CollisionReaction bounce = [axis, pressed = look.lit](Game& g, Entity& e, Entity& shot, BounceVars& v) {
        if (v.bounce != 0) return;
        turnBack(shot, axis);
        g.sound().play(sounds::bounce_sfx);
        v.bounce = 1;
        e.setTimer(kReadyTimer, 3);
        e.setSprite(pressed);
    };
    k.on(kinds::rocket, bounce);
    if (rocksToo) k.on(tags::rock, bounce);
    k.timer[kReadyTimer] = [ready = look.up](Game&, Entity& e, BounceVars& v) {
        v.bounce = 0;
        e.setSprite(ready);
    };
    k.on(kinds::explo, breakAfterExplosion(kBreakTimer));
    k.timer[kBreakTimer] = removeSelf;
    return k;
}

}  // namespace

Kind bounceupKind() {
    return bounceBlock(kinds::bounceup, {sprites::bounceblockHori_s, sprites::bounceblockHori_si}, Axis::Vertical, false);
}

Kind bouncesideKind() {
    return bounceBlock(kinds::bounceside, {sprites::bounceblockVert_s, sprites::bounceblockVert_si}, Axis::Horizontal,
                       true);
}

}  // namespace quillo
