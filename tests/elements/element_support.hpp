// Shared helpers of the level element tests.
#pragma once

#include <string>
#include <vector>

#include "tests/support.hpp"

namespace quillo::test {

// A rocket made at (x, y) while the pointer stands at (toX, toY); one frame runs first to move the pointer.
Entity& fireRocket(TestGame& t, double x, double y, double toX, double toY);

struct RingDrawn {
    Colour colour;
    bool above;  // drawn after the entities
    friend bool operator==(const RingDrawn&, const RingDrawn&) = default;
};
// The rings of the last frame's drawing.
std::vector<RingDrawn> ringsDrawn(TestGame& t);

bool isKind(TestGame& t, const Entity& e, const std::string& kind);

}  // namespace quillo::test
