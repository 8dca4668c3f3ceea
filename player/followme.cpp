/*
 * Places an entity that tracks the body while `onquillo` is 1, or slides with a left-button drag
 * while it is 0 and the pause dialog stands. A press records the starting points, each step works
 * out the new x from them, and a release ends the drag.
 */
#include "player/followme.hpp"

#include "player/names.hpp"
#include "state/game.hpp"

namespace quillo {
namespace {

double viewCentreX(Game& g) {
    const ViewRect v = g.world.viewRect();
    return v.x + v.w / 2;
}

}  // namespace

Kind followmeKind() {
    Kind k(kinds::followme);
    k.vars = VarTable::of<FollowmeVars>()
                 .field("onquillo", &FollowmeVars::onquillo)
                 .field("x1", &FollowmeVars::x1)
                 .field("startx", &FollowmeVars::startx)
                 .field("pressed", &FollowmeVars::pressed);
    k.create = [](Game& g, Entity& e) {
        if (g.store.os != OsKind::Ios) g.world.destroy(e);
    };
    k.step = [](Game& g, Entity& e, FollowmeVars& v) {
        if (v.onquillo == 1) {
            if (const Entity* legs = g.world.first(kinds::legs)) e.setPosition(legs->x(), legs->y());
        } else if (g.world.exists(kinds::yousure) && v.pressed == 1) {
            // Dragging right moves the target, and the view with it, to the left.
            e.setX(v.x1 - (g.world.pointerX() - v.startx));
        }
    };
    k.pressedAnywhere[kLeft] = [](Game& g, Entity& e, FollowmeVars& v) {
        if (v.onquillo == 0) {
            // In explore mode a drag starts from the view's centre, not from where the target was
            // left.
            v.x1 = viewCentreX(g);
            e.setX(v.x1);
        }
        v.startx = g.world.pointerX();
        v.pressed = 1;
    };
    k.releasedAnywhere[kLeft] = [](Game& g, Entity& e, FollowmeVars& v) {
        v.pressed = 0;
        if (v.onquillo == 0) {
            v.x1 = viewCentreX(g);
            e.setX(v.x1);
        }
    };
    return k;
}

}  // namespace quillo
