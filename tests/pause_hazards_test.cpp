// The pause dialog and the hazards together: what stops at once, what a frame later, and how
// each goes on after No; and a won level clearing the moving hazards.
#include <gtest/gtest.h>

#include "elements/lava.hpp"
#include "elements/names.hpp"
#include "scoring/names.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {

// Hazards in mid-air, none near the figure, which stands on a floor far below them.
std::unique_ptr<TestGame> hazards() {
    std::vector<RoomObject> objects{at("control", 0, 0)};
    row(objects, "platform", 0, 800, 500);
    // The hazards are put in the room at (0, 0) only to exist. They are moved below to y 100, 100
    // units apart, which leaves 400 units to the floor at y 500.
    for (const char* kind : {"killerbot_up_down", "death_updown", "death_leftright"}) objects.push_back(at(kind, 0, 0));
    // The body's feet are 15 units below its origin, so at y 485 it stands exactly on the floor's
    // top at 500.
    objects.push_back(at("legs", 700, 485));
    auto t = std::make_unique<TestGame>(std::vector<RoomDef>{room("level", objects)});
    t->one("killerbot_up_down").setPosition(100, 100);
    t->one("death_updown").setPosition(200, 100);
    t->one("death_leftright").setPosition(300, 100);
    t->world().create(kinds::bad_rock_right, 400, 100);
    Entity& drop = t->world().create(kinds::lava, 500, 100);
    // Direction 270 is down. The drop starts at speed 1, so that once gravity has worked on it,
    // its speed while falling can be told from the one it was given here.
    drop.setMotion(270, 1);
    t->step();
    return t;
}

TEST(PauseDialog, FreezesRocksAndDeathBlocksAtOnceRobotsAndDropsAFrameLater) {
    auto t = hazards();
    t->key(Key::Backspace);
    t->step();
    EXPECT_EQ(t->one("bad_rock_right").speed(), 0);
    EXPECT_EQ(t->one("death_updown").speed(), 0);
    EXPECT_EQ(t->one("death_leftright").speed(), 0);
    EXPECT_GT(t->one("killerbot_up_down").speed(), 0) << "the robot stops one frame later";
    // The drop is still falling in the frame the dialog opens, and this keeps the one-frame delay
    // from being lost unnoticed.
    EXPECT_GT(t->one("lava").speed(), 0);
    t->step();
    EXPECT_EQ(t->one("killerbot_up_down").speed(), 0);
    EXPECT_EQ(t->one("lava").speed(), 0);
    EXPECT_EQ(t->one("lava").gravity(), 0);
    // Read once the drop stands still: stopspeed now holds the only record of how fast it fell,
    // and the check after No compares against it.
    const double dropSpeed = t->one("lava").vars(kinds::lava).stopspeed;
    EXPECT_GT(dropSpeed, 1) << "its speed as it was falling, saved";
    const double rockY = t->one("bad_rock_right").y();
    t->step(10);
    EXPECT_EQ(t->one("bad_rock_right").y(), rockY);

    // The pointer has to be over No before the button goes down. The press and the release each
    // get a frame of their own.
    t->mouse(400, 284);  // No
    t->press();
    t->step();
    t->release();
    t->step();
    EXPECT_EQ(t->one("bad_rock_right").speed(), 0) << "rocks go on one frame after No";
    t->step();
    EXPECT_EQ(t->one("bad_rock_right").speed(), 5);
    EXPECT_EQ(t->one("bad_rock_right").direction(), 0);
    // Blocks and robot go on at half a unit a frame, the up-and-down ones downward (270) and the
    // left-and-right one to the left (180).
    EXPECT_EQ(t->one("death_updown").speed(), 0.5);
    EXPECT_EQ(t->one("death_updown").direction(), 270);
    EXPECT_EQ(t->one("death_leftright").direction(), 180);
    EXPECT_EQ(t->one("killerbot_up_down").speed(), 0.5);
    EXPECT_EQ(t->one("killerbot_up_down").direction(), 270);
    EXPECT_NEAR(t->one("lava").speed(), dropSpeed, 0.05) << "taken up again, then one frame of gravity";
    EXPECT_EQ(t->one("lava").gravity(), 0.05);
}

TEST(PauseDialog, ARockThrownWhileItIsOpenFliesOn) {
    auto t = hazards();
    t->key(Key::Backspace);
    t->step();
    // This rock did not exist when the dialog froze the others. Three frames are enough to show
    // that the freeze, even the part that comes a frame late, does not reach it.
    Entity& rock = t->world().create(kinds::bad_rock_up, 600, 300);
    t->step(3);
    EXPECT_EQ(rock.speed(), 5);
}

TEST(LevelWon, TheGoalClearsTheMovingHazardsAndLeavesTheStillOnes) {
    std::vector<RoomObject> objects{at("control", 0, 0)};
    row(objects, "platform", 0, 800, 500);
    for (const char* kind : {"killerbot_up_down", "killerbot_left_right", "death_updown", "death_leftright", "lava_spawn",
                             "death", "bounceup", "tnt"})
        objects.push_back(at(kind, 0, 0));
    objects.push_back(at("goal", 700, 484));
    objects.push_back(at("legs", 690, 485));
    TestGame t({room("level", objects)});
    int i = 0;
    // Spreads everything along y 200, from x 50 to 490 in steps of 40; the thirteenth entity
    // starts again at 50. The goal and the body are moved too, so they must be placed after this
    // loop.
    for (const auto& e : t.world().entities()) e->setPosition(50 + 40 * (i++ % 12), 200);
    t.one("goal").setPosition(700, 484);
    // Two units to the left of the goal and 14 above it, close enough for the body to reach it in
    // the next step and well clear of the row of hazards, which ends at x 490.
    t.one("legs").setPosition(698, 470);
    t.world().create(kinds::bad_rock_left, 300, 100);
    t.world().create(kinds::lava, 320, 100);
    t.step();
    // Without a win the checks below would mean nothing, as the still hazards would be there
    // anyway, so the test ends here if the level was not won.
    ASSERT_TRUE(t.world().exists(kinds::youwin));
    for (const char* gone : {"killerbot_up_down", "killerbot_left_right", "bad_rock_left", "lava", "lava_spawn",
                             "death_updown", "death_leftright"})
        EXPECT_FALSE(t.world().exists(KindName(gone))) << gone;
    for (const char* stays : {"death", "bounceup", "tnt"}) EXPECT_TRUE(t.world().exists(KindName(stays))) << stays;
}

}  // namespace
}  // namespace quillo::test
