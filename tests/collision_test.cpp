// Collision queries by exact shapes: segments, rectangles and points against rectangles,
// circles and rotated shapes; free places, moves to contact, bounces and box distances.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "elements/names.hpp"
#include "player/names.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {

// A platform at (100,100) to (116,116), a head (circle of radius 9) centred at (200,200),
// and a steel plate turned 45 degrees about its top left corner at (300,300).
class Queries : public ::testing::Test {
protected:
    Queries() : t({room("r", {at("platform", 100, 100), at("head", 200, 200), at("steel", 300, 300)})}) {
        t.world().first(kinds::steel)->setAngle(45);
    }
    TestGame t;
    const KindSet& any() { return t.world().kinds(all); }
    const KindNames all{kinds::platform, kinds::head, kinds::steel};
};

struct Probe {
    const char* what;
    double x1, y1, x2, y2;
    const char* hit;  // kind met, or "" for none
};

TEST_F(Queries, SegmentsMeetExactShapesAndTouchingCounts) {
    const Probe cases[] = {
        {"through the platform", 90, 108, 130, 108, "platform"},
        {"ending on its left edge", 80, 108, 100, 108, "platform"},
        {"just short of it", 80, 108, 99.9, 108, ""},
        {"along its top edge", 90, 100, 130, 100, "platform"},
        {"over its top", 90, 99.5, 130, 99.5, ""},
        {"into the head's circle", 200, 180, 200, 191.5, "head"},
        {"past the circle's box corner", 191.5, 191.5, 192, 192, ""},
        {"through the turned plate", 311, 290, 311, 310, "steel"},
        {"inside its unturned box only", 314, 314, 315, 315, ""},
    };
    for (const Probe& c : cases) {
        Entity* e = t.world().collisionLine(c.x1, c.y1, c.x2, c.y2, any(), nullptr);
        EXPECT_EQ(e ? e->kind().name : "", c.hit) << c.what;
    }
}

TEST_F(Queries, RectanglesAndPoints) {
    const Probe rects[] = {
        {"overlapping a corner", 110, 110, 130, 130, "platform"},
        {"touching a corner", 116, 116, 130, 130, "platform"},
        {"apart", 117, 117, 130, 130, ""},
        {"corners given the other way round", 130, 130, 110, 110, "platform"},
        {"a flat rectangle", 90, 105, 130, 105, "platform"},
    };
    for (const Probe& c : rects) {
        Entity* e = t.world().collisionRect(c.x1, c.y1, c.x2, c.y2, any(), nullptr);
        EXPECT_EQ(e ? e->kind().name : "", c.hit) << c.what;
    }
    const Probe points[] = {
        {"inside the platform", 108, 108, 0, 0, "platform"},
        {"on its edge", 116, 108, 0, 0, "platform"},
        {"outside", 116.5, 108, 0, 0, ""},
        {"inside the circle", 206, 206, 0, 0, "head"},
        {"in the circle's box but outside it", 207, 207, 0, 0, ""},
    };
    for (const Probe& c : points) {
        Entity* e = t.world().collisionPoint(c.x1, c.y1, any(), nullptr);
        EXPECT_EQ(e ? e->kind().name : "", c.hit) << c.what;
    }
    EXPECT_EQ(t.world().collisionPoint(108, 108, any(), t.world().first(kinds::platform)), nullptr) << "the excepted entity";
}

TEST_F(Queries, ShapesOverlapOnlyWhenTheirInsidesMeet) {
    World& w = t.world();
    // The head's circle against the platform: free at a corner's diagonal, not straight beside it.
    Entity& head = *w.first(kinds::head);
    EXPECT_TRUE(w.placeFree(head, 122.5, 122.5));
    EXPECT_FALSE(w.placeFree(head, 124, 108));
    Entity& side = w.create(kinds::platform, 116, 100);
    Entity& platform = *w.first(kinds::platform);
    EXPECT_FALSE(w.overlaps(platform, side)) << "edge to edge";
    side.setX(115.5);
    EXPECT_TRUE(w.overlaps(platform, side));
}

TEST_F(Queries, PlaceFreeCountsOnlySolidKinds) {
    World& w = t.world();
    Entity& probe = w.create(kinds::platform, 400, 400);
    EXPECT_FALSE(w.placeFree(probe, 108, 108));   // a platform is solid
    EXPECT_TRUE(w.placeFree(probe, 195, 195));    // the head is not
    EXPECT_TRUE(w.placeFree(probe, 400, 400));    // itself does not count
    // An entity of given kinds at a placement, solid or not.
    const KindNames platforms{kinds::platform}, heads{kinds::head}, steel{kinds::steel};
    EXPECT_EQ(w.placeMeeting(probe, 108, 108, w.kinds(platforms)), w.first(kinds::platform));
    EXPECT_EQ(w.placeMeeting(probe, 195, 195, w.kinds(heads)), w.first(kinds::head));
    EXPECT_EQ(w.placeMeeting(probe, 108, 108, w.kinds(steel)), nullptr);
}

TEST_F(Queries, MoveToContactStopsBeforeASolidAndNotInside) {
    World& w = t.world();
    Entity& block = w.create(kinds::fallBlock, 100, 70.5);  // 13.5 above the platform
    w.moveContactSolid(block, 270, 10);
    EXPECT_EQ(block.y(), 80.5);  // moved the whole 10: free all the way
    w.moveContactSolid(block, 270, 10);
    EXPECT_EQ(block.y(), 83.5);  // 0.5 above, the next step would overlap
    block.setY(90);
    w.moveContactSolid(block, 270, 10);
    EXPECT_EQ(block.y(), 90) << "already overlapping: it does not move";
}

TEST_F(Queries, BounceReversesThePartOfTheMotionThatMeetsTheSolid) {
    World& w = t.world();
    Entity& block = w.create(kinds::fallBlock, 82, 90);  // beside the platform's left side, a little higher
    block.setHspeed(4);
    block.setVspeed(3);
    w.moveBounceSolid(block);
    EXPECT_EQ(block.hspeed(), -4);
    EXPECT_EQ(block.vspeed(), 3);
    block.setPosition(104, 80);  // above it, falling onto it
    block.setHspeed(1);
    block.setVspeed(6);
    w.moveBounceSolid(block);
    EXPECT_EQ(block.hspeed(), 1);
    EXPECT_EQ(block.vspeed(), -6);
}

TEST_F(Queries, DistancesAreBetweenBoundingBoxes) {
    World& w = t.world();
    Entity& platform = *w.first(kinds::platform);
    EXPECT_EQ(w.distanceToPoint(platform, 108, 108), 0);
    EXPECT_EQ(w.distanceToPoint(platform, 120, 108), 4);
    EXPECT_EQ(w.distanceToPoint(platform, 119, 120), 5);
    Entity& other = w.create(kinds::platform, 100, 126);
    EXPECT_EQ(w.distanceToEntity(platform, other), 10);
}

// The broadphase files an entity anywhere, even one whose place is no number at all, in the
// grid's edge cells; the queries near the room's own entities still find them.
TEST_F(Queries, EntitiesFarOutsideTheRoomOrAtNoNumberAreFiledAtTheEdge) {
    World& w = t.world();
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    for (const double v : {nan, inf, -inf, 1e300, -1e300})
        for (const auto& [x, y] : {std::pair{v, 100.0}, std::pair{100.0, v}, std::pair{v, v}}) w.create(kinds::steel, x, y);
    t.step();
    EXPECT_EQ(w.collisionPoint(108, 108, any(), nullptr), w.first(kinds::platform));
    EXPECT_EQ(w.collisionPoint(500, 500, any(), nullptr), nullptr);
    EXPECT_EQ(w.count(kinds::steel), 16);

    // The largest room a map may have gets wider cells, not more of them.
    TestGame huge({room("huge", {at("platform", 9e4, 9e4)}, 1e5, 1e5)});
    huge.step();
    EXPECT_EQ(huge.world().collisionPoint(9e4 + 8, 9e4 + 8, huge.world().kinds(all), nullptr),
              huge.world().first(kinds::platform));
}

}  // namespace
}  // namespace quillo::test
