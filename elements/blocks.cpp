#include "elements/blocks.hpp"

#include "elements/common_reactions.hpp"
#include "elements/names.hpp"
#include "engine/entity.hpp"
#include "state/game.hpp"

namespace quillo {

constexpr int kBreakTimer = 0;

Kind platformKind() {
    Kind k(kinds::platform);
    k.tags = {tags::block};
    k.sprite = sprites::platform_s;
    k.solid = true;
    // High platforms are there but not shown: they close a level's top without a visible ceiling.
    k.draw = [](Game& g, Entity& e) {
        if (e.y() > 200) g.draw().self(e);
    };
    return k;
}

Kind steelKind() {
    Kind k(kinds::steel);
    k.tags = {tags::block};
    k.sprite = sprites::steel_s;
    k.solid = true;
    k.on(kinds::explo, breakAfterExplosion(kBreakTimer));
    k.timer[kBreakTimer] = removeSelf;
    return k;
}

}  // namespace quillo
