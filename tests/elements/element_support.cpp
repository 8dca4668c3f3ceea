/*
 * Puts entities in motion for a test and reads the outcome of a frame from the world's draw
 * records, sound calls and entity ids.
 */
#include "elements/names.hpp"
#include "tests/elements/element_support.hpp"

namespace quillo::test {

// The rocket is created after the step, so it is still at (x, y) when returned and first moves in
// the caller's next frame.
Entity& fireRocket(TestGame& t, double x, double y, double toX, double toY) {
    t.mouse(toX, toY);
    t.step();
    return t.world().create(kinds::rocket, x, y);
}

Entity& launch(TestGame& t, const std::string& kind, double x, double y, double direction, double speed) {
    Entity& e = t.world().create(KindName(kind), x, y);
    e.setMotion(direction, speed);
    e.setAngle(direction);
    return e;
}

// Rings are the unfilled circles. The first sprite marks the start of the entities, so in a frame
// without sprites every ring counts as below.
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

// Watches the first living entity that is not persistent, whose id is gone once the level is set
// up again. It must not be one that can die in that frame for another reason; with none to watch,
// the answer is false.
bool stepRestarts(TestGame& t) {
    EntityId placed = 0;
    for (const auto& e : t.world().entities())
        if (e->alive() && !e->kind().persistent) {
            placed = e->id();
            break;
        }
    t.step();
    return placed != 0 && !t.world().find(placed);
}

double volumeSet(TestGame& t, const std::string& sound) {
    double volume = -1;
    for (const SoundCall& c : t.world().sound().calls())
        if (c.name == sound && c.op == "volume") volume = c.volume;
    return volume;
}

}  // namespace quillo::test
