// Blocks: the falling block's three-frame cycle and landing sound, stacks, lost support,
// the touch-triggered block, and high platforms.
#include <gtest/gtest.h>

#include "elements/fall_block.hpp"
#include "elements/names.hpp"
#include "elements/touchfall.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {

// The row steps by 16 and stops before 800. A 16-high block placed at y 284 therefore starts
// exactly on this floor, since 284 + 16 = 300.
std::vector<RoomObject> floorAt300() {
    std::vector<RoomObject> objects;
    row(objects, "platform", 0, 800, 300);
    return objects;
}

// Reading the played sounds also empties the list, so a second call counts only the landings since
// the first.
int fallSounds(TestGame& t) {
    int n = 0;
    for (const std::string& s : t.soundsPlayed()) n += s == "fall_sfx";
    return n;
}

TEST(FallBlock, ChecksOnItsThirdFrameThenEveryThird) {
    auto objects = floorAt300();
    objects.push_back(at("fallBlock", 100, 284));
    TestGame t({room("r", objects)});
    Entity& block = t.one("fallBlock");
    // This reference stays bound to the block's own variables, so the loop below reads each new
    // value without fetching it again.
    auto& v = block.vars(kinds::fallBlock);
    EXPECT_EQ(v.checkForFall, 1);
    EXPECT_EQ(block.gravity(), 0.05);
    std::vector<int> cycle;
    for (int i = 0; i < 6; ++i) {
        t.step();
        cycle.push_back(v.checkForFall);
    }
    // The counter starts at 1 and the support check comes when it wraps from 3 to 1, in frames 3
    // and 6. Until the first check the block still has the gravity of 0.05 it was created with.
    EXPECT_EQ(cycle, (std::vector<int>{2, 3, 1, 2, 3, 1}));
    EXPECT_EQ(v.bottom, block.ref()) << "alone on the floor, the block finds itself under its middle";
    EXPECT_EQ(block.gravity(), 0);
    EXPECT_EQ(block.speed(), 0);
}

// Both blocks begin with gravity on and lose it at their first check, so that first settling has
// to be told apart from a real landing. Sixty frames cover twenty checks.
TEST(FallBlock, OnTheGroundFromTheStartMakesNoSound) {
    auto objects = floorAt300();
    objects.push_back(at("fallBlock", 100, 284));
    objects.push_back(at("fallBlock", 100, 268));  // and one resting on it
    TestGame t({room("r", objects)});
    t.step(60);
    EXPECT_EQ(fallSounds(t), 0);
}

TEST(FallBlock, LandingOnAnotherBlockSoundsOnce) {
    auto objects = floorAt300();
    objects.push_back(at("fallBlock", 100, 284));
    objects.push_back(at("fallBlock", 100, 200));
    TestGame t({room("r", objects)});
    t.step(200);
    // The lower block starts at rest and is silent, so the one sound belongs to the upper block.
    // It comes to rest near 284 - 16 = 268, with a gap of less than 2 allowed.
    EXPECT_EQ(fallSounds(t), 1);
    Entity* upper = t.world().all(kinds::fallBlock)[1];
    EXPECT_GT(upper->y(), 266);
    EXPECT_LE(upper->y(), 268);
    EXPECT_EQ(upper->speed(), 0);
}

TEST(FallBlock, AStackInTheAirComesToRestBlockOnBlock) {
    auto objects = floorAt300();
    // Makes four touching blocks at y 100, 116, 132 and 148, the topmost first. In the list below,
    // block i + 1 is thus the one under block i, and the last one rests on the floor at 300.
    for (double y = 100; y < 160; y += 16) objects.push_back(at("fallBlock", 200, y));
    TestGame t({room("r", objects)});
    t.step(400);
    std::vector<Entity*> blocks = t.world().all(kinds::fallBlock);
    ASSERT_EQ(blocks.size(), 4u);
    for (size_t i = 0; i < blocks.size(); ++i) {
        const double restsOn = i + 1 < blocks.size() ? blocks[i + 1]->y() : 300;
        EXPECT_NEAR(blocks[i]->y() + 16, restsOn, 1.5) << "block " << i;
        EXPECT_EQ(blocks[i]->speed(), 0);
    }
}

TEST(FallBlock, FallsWithinThreeFramesOfLosingItsSupport) {
    auto objects = floorAt300();
    objects.push_back(at("fallBlock", 100, 284));
    objects.push_back(at("fallBlock", 100, 268));
    TestGame t({room("r", objects)});
    t.step(10);
    std::vector<Entity*> blocks = t.world().all(kinds::fallBlock);
    Entity& upper = *blocks[1];
    t.world().destroy(*blocks[0]);
    int frames = 0;
    // The wait depends on where the block stands in its cycle when the support goes. The cap of 10
    // ends the loop if it never falls.
    while (upper.gravity() == 0 && frames < 10) {
        t.step();
        ++frames;
    }
    EXPECT_LE(frames, 3);
    EXPECT_EQ(upper.gravity(), 0.05);
}

TEST(Touchfall, NeverFallsForTheHeadAlone) {
    // The head is placed at the middle of the block, well inside it, so a missing reaction cannot
    // be put down to distance.
    TestGame t({room("r", {at("touchfall", 300, 150), at("head", 308, 158)})});
    t.step(30);
    Entity& block = t.one("touchfall");
    EXPECT_EQ(block.vars(kinds::touchfall).work, 0);
    EXPECT_EQ(block.gravity(), 0);
}

TEST(Touchfall, TurnsIntoAFallingBlockOneFrameAfterTheBodyTouchesIt) {
    auto objects = floorAt300();
    objects.push_back(at("touchfall", 300, 150));
    objects.push_back(at("legs", 600, 285));
    TestGame t({room("r", objects)});
    Entity& block = t.one("touchfall");
    Entity& legs = t.one("legs");
    t.step(2);
    // Without gravity the legs stay where they are put, and the contact lasts through both frames
    // that follow.
    legs.setGravity(0);
    legs.setPosition(306, 174);  // its top overlaps the block's bottom
    t.step();
    EXPECT_EQ(block.vars(kinds::touchfall).work, 1);
    EXPECT_TRUE(block.is(t.world().kinds().get("touchfall")));
    t.step();
    // The entity changes its kind in place, so the same reference now reads the variables of a
    // falling block.
    EXPECT_TRUE(block.is(t.world().kinds().get("fallBlock")));
    EXPECT_EQ(block.gravity(), 0.05);
    EXPECT_EQ(block.vars(kinds::fallBlock).checkForFall, 2) << "its creation ran, then one frame of its cycle";
    t.step(3);
    EXPECT_EQ(t.world().count(kinds::fallBlock), 1);
    EXPECT_EQ(t.world().count(kinds::touchfall), 0);
}

TEST(Platform, HighPlatformsAreNotDrawnButStillSolid) {
    // The two heights lie on either side of the limit: at y 200 the platform is left out of the
    // drawing, at 201 it is drawn.
    TestGame t({room("r", {at("platform", 100, 200), at("platform", 200, 201)})});
    t.step();
    EXPECT_EQ(t.spritesDrawn(), std::vector<std::string>{"platform_s"});
    Entity& probe = t.world().create(kinds::fallBlock, 400, 400);
    // At (104, 204) the probe overlaps only the undrawn platform, as the other one starts at x
    // 200.
    EXPECT_FALSE(t.world().placeFree(probe, 104, 204));
}

}  // namespace
}  // namespace quillo::test
