#include "elements/explosion.hpp"

#include <cmath>

#include "elements/names.hpp"
#include "state/game.hpp"
#include "state/settings.hpp"

namespace quillo {

constexpr int kGoneTimer = 0;
namespace {

constexpr int kExploFrames = 12;
constexpr double kCentre = 8;  // the picture's middle lies this far right of and below its origin
constexpr Colour kCrate{176, 122, 58};
constexpr Colour kEmber{226, 85, 63};
constexpr Colour kGold{245, 200, 66};

}  // namespace

Kind exploKind() {
    Kind k(kinds::explo);
    k.sprite = sprites::explo_s;
    k.depth = -15;
    k.create = [](Game& g, Entity& e) {
        g.sound().play(sounds::rockethit_sfx);
        g.world.setSpeed(30);
        e.setTimer(kGoneTimer, kExploFrames);
        g.world.effects().debris(e.x() + kCentre, e.y() + kCentre, kCrate);
        if (!reducedMotion(g)) g.world.effects().shake(3, 14);
    };
    // A flash, then the burst swells and fades over its life; its shape, which the rules read,
    // stays as it is.
    k.draw = [](Game& g, Entity& e) {
        const double t = e.timer(kGoneTimer) > 0 ? 1 - double(e.timer(kGoneTimer)) / kExploFrames : 1;
        const double cx = e.x() + kCentre, cy = e.y() + kCentre;
        Canvas& draw = g.draw();
        draw.setColour(t < 0.3 ? kGold : kEmber);
        draw.setAlpha(0.6 * (1 - t));
        draw.circle(cx, cy, 6 + 26 * t);
        draw.resetColour();
        const double scale = 0.6 + 0.7 * std::sqrt(t);
        draw.sprite(e.sprite(), cx - kCentre * scale, cy - kCentre * scale, 0, scale, scale, kWhite, 1 - 0.7 * t * t);
    };
    // Any explosion's end brings back full pace, even while later ones of a chain still run.
    k.timer[kGoneTimer] = [](Game& g, Entity& e) {
        g.world.setSpeed(60);
        g.world.destroy(e);
    };
    return k;
}

}  // namespace quillo
