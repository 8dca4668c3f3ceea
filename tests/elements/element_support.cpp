#include "tests/elements/element_support.hpp"

namespace quillo::test {

Entity& fireRocket(TestGame& t, double x, double y, double toX, double toY) {
    t.mouse(toX, toY);
    t.step();
    return t.world().create("rocket", x, y);
}

std::vector<RingDrawn> ringsDrawn(TestGame& t) {
    std::vector<RingDrawn> rings;
    bool pastEntities = false;
    for (const DrawRecord& r : t.world().draw().records()) {
        if (r.type == DrawRecord::Type::Sprite) pastEntities = true;
        if (r.type == DrawRecord::Type::Circle && !r.filled) rings.push_back({r.colour, pastEntities});
    }
    return rings;
}

bool isKind(TestGame& t, const Entity& e, const std::string& kind) { return e.is(t.world().kinds().get(kind)); }

}  // namespace quillo::test
