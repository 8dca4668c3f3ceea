#include "player/jump_prediction.hpp"

#include "player/names.hpp"
#include "state/game.hpp"

namespace quillo {
namespace {

const SpriteName& lookFor(int jumpaim) { return jumpaim == 1 ? sprites::rewardswitchON_s : sprites::rewardswitchOFF_s; }

}  // namespace

Kind jumpPredictionKind() {
    Kind k(kinds::jump_prediction);
    k.sprite = sprites::rewardswitchON_s;
    k.create = [](Game& g, Entity& e) { e.setSprite(lookFor(g.store.jumpaim)); };
    // Acts on the press, silently; the setting reaches the file at the next save, and play
    // follows it from the next level start.
    k.pressedOver[kLeft] = [](Game& g, Entity& e) {
        g.store.jumpaim = g.store.jumpaim == 0 ? 1 : 0;
        e.setSprite(lookFor(g.store.jumpaim));
    };
    k.draw = [](Game& g, Entity& e) {
        Canvas& draw = g.draw();
        draw.self(e);
        draw.setColour({192, 192, 192});
        draw.text(e.x() + 40, e.y() + 8, "Jump Prediction");
        draw.setColour(kBlack);
    };
    return k;
}

}  // namespace quillo
