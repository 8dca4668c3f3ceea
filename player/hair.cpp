#include "player/hair.hpp"

#include <string>

#include "engine/geometry.hpp"
#include "player/head.hpp"
#include "player/names.hpp"
#include "state/game.hpp"

namespace quillo {
namespace {

constexpr int kSegments = 5;

// Segment 1 follows the head, each further one the segment before it.
const KindName& segmentKind(int segment) {
    static const KindName segments[kSegments] = {kinds::h1, kinds::h2, kinds::h3, kinds::h4, kinds::h5};
    return segments[segment - 1];
}

// Seen from the pointer's side: a pointer to the right keeps the head's angle.
double facing(double towardPointer, double headAngle) {
    return towardPointer < 90 || towardPointer > 270 ? headAngle : headAngle + 180;
}

}  // namespace

Kind mohawkSegmentKind(int segment) {
    Kind k(segmentKind(segment));
    k.sprite = sprites::mohawk_s;
    k.depth = -10;  // behind the head
    k.create = [segment](Game& g, Entity& e) {
        if (segment < kSegments) g.world.create(segmentKind(segment + 1), e.x(), e.y());
    };
    k.step = [segment](Game& g, Entity& e) {
        Entity* target = g.world.first(segment == 1 ? kinds::head : segmentKind(segment - 1));
        const Entity* head = g.world.first(kinds::head);
        if (!target || !head) return;
        const double d = pointDistance(e.x(), e.y(), target->x(), target->y());
        const double toward = pointDirection(e.x(), e.y(), target->x(), target->y());
        // Far behind it catches up fast, close by it creeps in, in between it keeps its way.
        if (d == 0)
            e.stop();
        else if (d > 10)
            e.setMotion(toward, 10);
        else if (d < 5)
            e.setMotion(toward, 1);
        e.setAngle(facing(pointDirection(e.x(), e.y(), g.world.pointerX(), g.world.pointerY()), head->angle()));
    };
    return k;
}

Kind froKind() {
    Kind k(kinds::fro);
    k.sprite = sprites::bfro;
    k.depth = -12;  // over the head
    k.create = [](Game& g, Entity& e) { e.setSprite(g.store.bfroon ? sprites::bfro : sprites::cfro); };
    k.step = [](Game& g, Entity& e) {
        const Entity* head = g.world.first(kinds::head);
        if (!head) return;
        e.setPosition(head->x(), head->y());
        const double dir = pointDirection(e.x(), e.y(), g.world.pointerX(), g.world.pointerY());
        e.setAngle(dir);
        e.setScale(1, dir >= 90 && dir <= 270 ? -1 : 1);
    };
    // Drawn on the head where the head is drawn.
    k.draw = [](Game& g, Entity& e) {
        Entity* head = g.world.first(kinds::head);
        const HeadPlace at = head ? headPlace(g, *head) : HeadPlace{e.x(), e.y()};
        g.draw().sprite(e.sprite(), at.x, at.y, e.angle(), e.xscale(), e.yscale(), e.blend, e.alpha);
    };
    return k;
}

void wearHair(Game& g, const Entity& head) {
    // The mohawk drops in from the top edge onto the head.
    if (g.store.mohawk) g.world.create(kinds::h1, head.x(), 0);
    if (g.store.bfroon || g.store.cfroon) g.world.create(kinds::fro, head.x(), head.y());
}

}  // namespace quillo
