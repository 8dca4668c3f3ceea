// The player figure: the jump table for both settings and buttons, the ground test, landings,
// falling out, the head and the music timer.
#include <gtest/gtest.h>

#include "player/legs.hpp"
#include "player/names.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {

// A floor with its top at y 300; the body stands on it at (400, 285), its feet 15 below its origin.
std::unique_ptr<TestGame> floorRoom(std::vector<RoomObject> extra = {}, int jumpaim = 1) {
    std::vector<RoomObject> objects;
    row(objects, "platform", 0, 800, 300);
    for (RoomObject& o : extra) objects.push_back(o);
    objects.push_back(at("legs", 400, 285));
    auto t = std::make_unique<TestGame>(std::vector<RoomDef>{room("floor", objects)});
    t->store().jumpaim = jumpaim;
    return t;
}

LegsVars& vars(TestGame& t) { return t.one("legs").vars(kinds::legs); }

TEST(GroundJump, CountsOnlyJumpsAimedUpwardOrStraightRight) {
    // The body stands 5 units above the floor (grounded), so only a jump downward meets the floor
    // in the jump's own frame, and stops there.
    struct Case {
        const char* toward;
        double x, y;
        double hspeed, vspeed;  // after the frame's motion, which adds one step of gravity
        int counted, touch;
    } cases[] = {
        {"straight right (0)", 500, 280, 11, 0.5, 1, 0},
        {"straight up (90)", 400, 100, 0, -10.5, 1, 0},
        {"straight left (180)", 300, 280, -11, 0.5, 0, 0},
        {"below", 400, 400, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        auto t = floorRoom({}, 0);
        Entity& legs = t->one("legs");
        legs.setY(280);
        vars(*t).dive = 1;
        t->mouse(c.x, c.y);
        t->press();
        t->step();
        EXPECT_NEAR(legs.hspeed(), c.hspeed, 1e-9) << c.toward;
        EXPECT_NEAR(legs.vspeed(), c.vspeed, 1e-9) << c.toward;
        EXPECT_EQ(t->store().jumps, c.counted) << c.toward;
        EXPECT_EQ(vars(*t).dive, 0) << c.toward;
        EXPECT_EQ(vars(*t).touch, c.touch) << c.toward;
    }
}

TEST(GroundJump, ABodyWithin17UnitsAboveASolidIsGrounded) {
    for (const auto& [gap, grounded] : {std::pair{16.5, true}, std::pair{17.5, false}}) {
        auto t = floorRoom({}, 0);
        Entity& legs = t->one("legs");
        legs.setY(285 - gap);
        vars(*t).dive = 0;
        t->mouse(400, 0);
        t->press();
        t->step();
        EXPECT_EQ(t->store().jumps, grounded ? 1 : 0) << gap;
        EXPECT_EQ(vars(*t).dive, grounded ? 0 : 1) << gap;
        EXPECT_NEAR(-legs.vspeed(), (grounded ? 11 : 6.6) - 0.5, 1e-9) << gap;
    }
}

TEST(SecondJump, IsWeakerNeverCountedAndUsedOncePerFlight) {
    auto t = floorRoom({}, 0);
    t->mouse(400, 0);
    t->press();
    t->step(5);  // up in the air
    EXPECT_EQ(t->store().jumps, 1);
    t->release();
    t->mouse(600, 0);
    t->press();
    t->step();
    Entity& legs = t->one("legs");
    EXPECT_NEAR(legs.speed(), 6.6, 0.5);
    EXPECT_EQ(vars(*t).dive, 1);
    EXPECT_EQ(t->store().jumps, 1);
    const double vspeed = legs.vspeed();
    t->release();
    t->press();  // a third press in the same flight does nothing
    t->step();
    EXPECT_DOUBLE_EQ(legs.vspeed(), vspeed + 0.5);
}

TEST(Prediction, LeftPressAimsAndTheReleaseJumps) {
    auto t = floorRoom({}, 1);
    t->mouse(450, 100);
    t->press();
    t->step();
    EXPECT_EQ(t->store().jumps, 0) << "a press on the ground does nothing";
    t->step(10);
    t->release();
    t->step();
    EXPECT_EQ(t->store().jumps, 1);
    EXPECT_EQ(t->one("legs").timer(kStaleAimTimer), kStaleAimFrames);
    t->step(4);
    t->press();  // in the air the press gives the second jump at once
    t->step();
    EXPECT_EQ(vars(*t).dive, 1);
    const double vspeed = t->one("legs").vspeed();
    t->release();  // and its release does nothing more
    t->step();
    EXPECT_DOUBLE_EQ(t->one("legs").vspeed(), vspeed + 0.5);
}

TEST(Prediction, TheRightButtonJumpsFromTheGroundOnlyAfterASecondJump) {
    auto t = floorRoom({}, 1);
    t->mouse(400, 100);
    t->press(Button::Right);
    t->step();
    t->release(Button::Right);
    t->step();
    EXPECT_EQ(t->store().jumps, 0) << "at level start the right button cannot jump";
    // A flight with a second jump, then landing.
    t->press();
    t->step();
    t->release();
    t->step(3);
    t->press(Button::Right);
    t->step();
    EXPECT_EQ(vars(*t).dive, 1);
    t->release(Button::Right);
    t->step(80);
    ASSERT_EQ(vars(*t).touch, 1) << "landed";
    t->press(Button::Right);
    t->step();
    t->release(Button::Right);
    t->step();
    EXPECT_EQ(t->store().jumps, 2);
}

TEST(Prediction, OffReleasesNeverJumpAndAStaleAimMarksClick) {
    auto t = floorRoom({}, 0);
    t->mouse(400, 100);
    t->press();
    t->step();
    t->release();
    t->step();
    EXPECT_EQ(t->store().jumps, 1) << "one jump, on the press";
    EXPECT_EQ(t->one("legs").timer(kStaleAimTimer), -1) << "releases do nothing with prediction off";

    auto on = floorRoom({}, 1);
    on->press();
    on->step();
    on->release();
    on->step();
    Entity& legs = on->one("legs");
    legs.setTimer(kStaleAimTimer, 1);
    on->step();
    EXPECT_EQ(legs.vars(kinds::legs).click, 1);
}

TEST(Jumps, NotInShootModeNorWhileTheSwitchIsHeld) {
    for (int which = 0; which < 2; ++which) {
        auto t = floorRoom({}, 0);
        (which ? t->store().switching : t->store().shootmode) = 1;
        t->mouse(400, 100);
        t->press();
        t->step();
        EXPECT_EQ(t->store().jumps, 0);
        EXPECT_NEAR(t->one("legs").speed(), 0, 1);  // only gravity
    }
}

TEST(Landing, OnAPlatformSnapsDownAndStops) {
    auto t = floorRoom({}, 0);
    Entity& legs = t->one("legs");
    legs.setY(200);
    t->step(60);
    EXPECT_EQ(vars(*t).touch, 1);
    EXPECT_GT(legs.y() + 15, 299);
    EXPECT_LE(legs.y() + 15, 300);
    EXPECT_LT(legs.speed(), 0.51);
}

TEST(Landing, AgainstASteelWallStopsOnlyTheSidewaysMotion) {
    std::vector<RoomObject> wall;
    for (double y = 140; y < 300; y += 16) wall.push_back(at("steel", 420, y));
    auto t = floorRoom(wall, 0);
    Entity& legs = t->one("legs");
    legs.setPosition(410, 200);
    legs.setHspeed(5);
    legs.setVspeed(2);
    t->step();
    EXPECT_EQ(legs.hspeed(), 0);
    EXPECT_DOUBLE_EQ(legs.vspeed(), 2.5);
    EXPECT_EQ(vars(*t).touch, 1);
    const double y = legs.y();
    t->step(3);
    EXPECT_GT(legs.y(), y) << "it slides down along the wall";
}

// Standing on a steel floor against a steel wall: the wall beside stops only the sideways motion, but
// the floor must still end the fall, or the speed grows each frame until the body drops through.
TEST(Landing, InACornerOfSteelTheBodyStaysOnTheFloor) {
    std::vector<RoomObject> objects;
    row(objects, "steel", 0, 800, 300);
    for (double y = 140; y < 300; y += 16) objects.push_back(at("steel", 420, y));
    objects.push_back(at("legs", 412, 270));
    TestGame t({room("corner", objects)});
    Entity& legs = t.one("legs");
    t.step(20);
    const double standing = legs.y();
    t.step(300);
    EXPECT_DOUBLE_EQ(legs.y(), standing);
    EXPECT_EQ(legs.vspeed(), 0);
    EXPECT_EQ(legs.x(), 412);
}

TEST(FallingOut, RestartsTheLevelOnlyBelowY500) {
    auto t = floorRoom({}, 0);
    t->store().jumps = 4;
    Entity* legs = &t->one("legs");
    legs->setPosition(-40, 300);  // out through the side, above y 500
    legs->setGravity(0);
    t->step(3);
    EXPECT_EQ(t->store().jumps, 4);
    legs->setPosition(-40, 650);
    t->step();
    EXPECT_EQ(t->store().jumps, 0);
    EXPECT_EQ(t->one("legs").x(), 400);
}

TEST(Head, SitsOnTheBodyAndTurnsTowardThePointer) {
    auto t = floorRoom({}, 0);
    t->mouse(300, 175);  // up and to the left of the head at (400, 275)
    t->step();
    Entity& head = t->one("head");
    EXPECT_EQ(head.x(), 400);
    EXPECT_NEAR(head.y(), t->one("legs").yprevious() - 10, 1e-9);
    EXPECT_EQ(t->world().sprites().get(head.sprite()).name, sprites::headL_smooth_s.str());
    EXPECT_NEAR(head.angle(), 135, 1e-9);
    t->mouse(500, 275);
    t->step();
    EXPECT_EQ(t->world().sprites().get(head.sprite()).name, sprites::head_smooth_s.str());
}

// The level's own music loop takes over once the menu tracks have stopped.
TEST(Body, FadesTheMenuMusicAtOnceAndStopsIt60FramesLater) {
    auto t = floorRoom({}, 0);
    std::vector<SoundCall> calls = t->world().sound().take();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "menumusic");
    EXPECT_EQ(calls[0].op, "fade");
    EXPECT_EQ(calls[0].volume, 0);
    EXPECT_EQ(calls[1].name, "menumusicnotloop");
    t->step(59);
    EXPECT_TRUE(t->world().sound().take().empty());
    t->step();
    calls = t->world().sound().take();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].op, "stop");
    EXPECT_EQ(calls[1].op, "stop");
    EXPECT_EQ(calls[2].name, "levelmusic");
    EXPECT_EQ(calls[2].op, "loop");
}

TEST(Body, DrawsTheMarkerOnTheRoomsTopEdge) {
    auto t = floorRoom({}, 0);
    t->step();
    bool marker = false;
    for (const DrawRecord& r : t->world().draw().records())
        if (r.sprite == t->world().sprites().find(sprites::whereami_s.str())) marker = r.x == t->one("legs").x() && r.y == 0;
    EXPECT_TRUE(marker);
}

}  // namespace
}  // namespace quillo::test
