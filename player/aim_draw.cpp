#include "player/aim_draw.hpp"

#include "elements/names.hpp"
#include "engine/geometry.hpp"
#include "player/legs.hpp"
#include "player/names.hpp"
#include "state/game.hpp"

namespace quillo {
namespace {

constexpr int kPoints = 998;
// The dots advance by 0.6 of a frame's flight and take 0.369 (close to 0.6 x 0.6) of the gravity,
// so the curve has nearly the real path's shape with the dots closer together.
constexpr double kStepShare = 0.6;
constexpr double kGravityShare = 0.369;

void drawPath(Game& g, const Entity& legs, double maxjump) {
    World& w = g.world;
    const KindSet& blocks = w.kinds().tagged(tags::block);
    const double dir = pointDirection(legs.x(), legs.y(), w.pointerX(), w.pointerY());
    const double hstep = lengthdirX(kStepShare * maxjump, dir);
    double vstep = lengthdirY(kStepShare * maxjump, dir);
    double px = legs.x(), py = legs.y() + 14;
    const double width = w.roomWidth(), height = w.roomHeight();
    Canvas& draw = g.draw();
    for (int i = 1; i <= kPoints; ++i) {
        vstep += legs.gravity() * kGravityShare;
        const double qx = px + hstep, qy = py + vstep;
        draw.setColour({255, 0, 0});
        draw.circle(qx, qy, 4.0 * i / 100);
        draw.setColour(kBlack);
        if (w.collisionRect(qx - 8, qy, px + 8, py, blocks, nullptr)) {
            // Where the curve meets a block the figure lands: a marker there, easy to see from afar.
            draw.sprite(sprites::landmark_s, qx, qy);
            return;
        }
        if (qx > width || qx < 0 || qy > height || qy < 0) return;
        px = qx;
        py = qy;
    }
}

}  // namespace

Kind aimDrawKind() {
    Kind k(kinds::aim_draw);
    k.depth = -20;
    k.vars = VarTable::of<AimDrawVars>().field("maxjump", &AimDrawVars::maxjump);
    k.create = [](Game& g, Entity& e) {
        // The setting is read once per level start: a change takes effect at the next start.
        if (g.store.jumpaim == 0) g.world.destroy(e);
    };
    k.draw = [](Game& g, Entity& e, AimDrawVars& v) {
        Entity* legs = g.world.first(kinds::legs);
        if (!legs) return;
        e.setPosition(legs->x(), legs->y());
        const LegsVars& body = legs->vars(kinds::legs);
        const Store& s = g.store;
        if (!g.world.buttonDown(Button::Left) || s.jumpaim != 1 || body.touch != 1 || body.click != 0 ||
            s.shootmode != 0 || s.switching != 0)
            return;
        drawPath(g, *legs, v.maxjump);
    };
    return k;
}

}  // namespace quillo
