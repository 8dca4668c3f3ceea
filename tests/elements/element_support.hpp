// Shared helpers of the level element tests.
#pragma once

#include <string>
#include <vector>

#include "tests/support.hpp"

namespace quillo::test {

// A rocket made at (x, y) while the pointer stands at (toX, toY); one frame runs first to move the pointer.
Entity& fireRocket(TestGame& t, double x, double y, double toX, double toY);

// An entity made at (x, y) and sent off in a direction, its picture turned that way.
Entity& launch(TestGame& t, const std::string& kind, double x, double y, double direction, double speed);

struct RingDrawn {
    Colour colour;
    bool above;  // drawn after the entities
    friend bool operator==(const RingDrawn&, const RingDrawn&) = default;
};
// The rings of the last frame's drawing.
std::vector<RingDrawn> ringsDrawn(TestGame& t);

bool isKind(TestGame& t, const Entity& e, const std::string& kind);

// Runs one frame and tells whether the level was set up again at its end.
bool stepRestarts(TestGame& t);

// The volume last set for a sound among the calls since the last look, -1 when none; the
// calls are kept for soundsPlayed().
double volumeSet(TestGame& t, const std::string& sound);

}  // namespace quillo::test
