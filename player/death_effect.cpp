#include "player/death_effect.hpp"

#include <algorithm>

#include "player/head.hpp"
#include "player/names.hpp"
#include "state/game.hpp"

namespace quillo {
namespace {

constexpr Colour kEmber{226, 85, 63};
constexpr Colour kBone{244, 241, 234};

}  // namespace

void showDeath(Game& g) {
    World& w = g.world;
    Effects& fx = w.effects();
    Entity* legs = w.first(kinds::legs);
    // Body and head touching a hazard together die once.
    if (!legs || fx.begunThisFrame(Effects::Type::EdgeFlash)) return;
    // A figure that fell out is seen going at the bottom edge of the view.
    const ViewRect v = w.viewRect();
    const double x = legs->x(), y = std::min(legs->y(), v.y + v.h - 8);
    fx.ghost(legs->sprite(), x, y, 0);
    if (Entity* head = w.first(kinds::head)) {
        const HeadPlace at = headPlace(g, *head);
        fx.ghost(head->sprite(), at.x, std::min(at.y, y - 10), head->angle());
    }
    for (int i = 0; i < 3; ++i)
        fx.create(Effects::Type::Smoke, x - 6 + 6 * i, y - 4 * (i % 2), Effects::Size::Medium, kBone, true);
    fx.edgeFlash(kEmber);
}

}  // namespace quillo
