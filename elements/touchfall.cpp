#include "elements/touchfall.hpp"

#include "elements/common_reactions.hpp"
#include "elements/names.hpp"
#include "engine/entity.hpp"
#include "player/names.hpp"
#include "state/game.hpp"

namespace quillo {

constexpr int kBreakTimer = 0;
constexpr int kFallTimer = 1;

Kind touchfallKind() {
    Kind k(kinds::touchfall);
    k.tags = {tags::block};
    k.sprite = sprites::touchfall_s;
    k.solid = true;
    k.vars = VarTable::of<TouchfallVars>().field("work", &TouchfallVars::work);
    // Only the body sets it off; the head passing by does nothing.
    k.on(kinds::legs, [](Game&, Entity& e, Entity&, TouchfallVars& v) {
        if (v.work == 0) {
            v.work = 1;
            e.setTimer(kFallTimer, 1);
        }
    });
    k.timer[kFallTimer] = [](Game& g, Entity& e) { g.world.changeKind(e, kinds::fallBlock); };
    // A removal already pending carries over into the falling block, which ends by the same timer.
    k.on(kinds::explo, breakAfterExplosion(kBreakTimer));
    k.timer[kBreakTimer] = removeSelf;
    return k;
}

}  // namespace quillo
