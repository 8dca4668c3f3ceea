#include "elements/touchfall.hpp"

#include "elements/common_reactions.hpp"
#include "elements/names.hpp"
#include "engine/entity.hpp"
#include "player/names.hpp"
#include "state/game.hpp"

namespace quillo {

Kind touchfallKind() {
    Kind k(kinds::touchfall);
    k.sprite = sprites::touchfall_s;
    k.solid = true;
    k.vars = VarTable::of<TouchfallVars>().field("work", &TouchfallVars::work);
    k.create = [](Game&, Entity& e) { e.vars<TouchfallVars>().work = 0; };
    // Only the body sets it off; the head passing by does nothing.
    k.on(kinds::legs, [](Game&, Entity& e, Entity&) {
        TouchfallVars& v = e.vars<TouchfallVars>();
        if (v.work == 0) {
            v.work = 1;
            e.setTimer(1, 1);
        }
    });
    k.timer[1] = [](Game& g, Entity& e) { g.world.changeKind(e, kinds::fallBlock); };
    // A removal already pending carries over into the falling block, which ends by the same timer.
    k.on(kinds::explo, breakAfterExplosion(0));
    k.timer[0] = removeSelf;
    return k;
}

}  // namespace quillo
