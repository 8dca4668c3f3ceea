// Hazards: death blocks still and moving, bounce blocks and their cool-down, lava sources and
// drops with their splashes, dying, burning through falling blocks, and pause and resume.
#include <gtest/gtest.h>

#include "elements/bounce_blocks.hpp"
#include "elements/lava.hpp"
#include "elements/names.hpp"
#include "player/legs.hpp"
#include "player/names.hpp"
#include "tests/elements/element_support.hpp"

namespace quillo::test {
namespace {

// Builds small rooms, steps them a frame at a time and checks where things end up, which way they
// face, which sprite they show and what was heard. Tables of cases run one kind after another,
// each case in its own TestGame, so nothing carries over between them. soundsPlayed() hands over
// the sounds noted so far and starts a new list, so a bare call to it just before a step narrows
// the next check to that step. Gravity is often set to 0 so that contact comes from the placing
// alone and not from a fall.
TEST(DeathBlocks, KillThePlayerOnTouchingBodyOrHead) {
    for (const char* kind : {"death", "death_updown", "death_leftright"})
        for (const char* player : {"legs", "head"}) {
            TestGame t({room("r", {at(kind, 300, 300), at(player, 308, 298)})});
            t.one(player).setGravity(0);
            t.soundsPlayed();
            EXPECT_TRUE(stepRestarts(t)) << kind << " and " << player;
            EXPECT_EQ(t.soundsPlayed().at(0), "death_sfx") << kind << " and " << player;
        }
}

// A moving death block 4 units above an obstacle (or 4 units to its right) meets it in its ninth frame.
TEST(MovingDeathBlocks, TurnBackOffBlocksAndPassThroughTheRest) {
    // The table splits what a moving death block treats as solid from what it crosses. The split
    // is by kind and not by axis: each row is run once for the up-down block and once for the
    // left-right one.
    struct Case {
        const char* obstacle;
        bool turnsBack;
    } cases[] = {{"platform", true},   {"steel", true},      {"fallBlock", true}, {"tnt", true},
                 {"bounceup", true},   {"bounceside", false}, {"touchfall", false}, {"goal", false},
                 {"death", false},     {"death_updown", false}, {"explo", false}};
    for (const Case& c : cases) {
        for (const bool upDown : {true, false}) {
            const char* kind = upDown ? "death_updown" : "death_leftright";
            // Steel under it keeps a falling block where it is placed.
            const double width = std::string(c.obstacle) == "bounceup" ? 32 : 16;
            // Both supports are placed in either run: (100, 136) lies right under an obstacle at y
            // 120, and y 116 right under one at y 100. Subtracting the width puts the obstacle's
            // right edge at x 76 whether it is 16 or 32 wide, which leaves the 4 units to the
            // block at x 80.
            std::vector<RoomObject> objects{at("steel", 100, 136), at("steel", 76 - width, 116)};
            objects.push_back(upDown ? at(c.obstacle, 100, 120) : at(c.obstacle, 76 - width, 100));
            objects.push_back(upDown ? at(kind, 100, 100) : at(kind, 80, 100));
            TestGame t({room("r", objects)});
            // The obstacle went into the room before the moving block. Where both are death_updown
            // or share the other moving kind's list, back() therefore still picks the block under
            // test and front() the one it meets.
            Entity& block = *t.world().all(KindName(kind)).back();
            Entity& obstacle = *t.world().all(KindName(c.obstacle)).front();
            // An obstacle that moves by itself, such as death_updown, would change the 4 unit gap
            // and with it the frame of contact.
            obstacle.stop();
            t.step(12);
            // Turned back, the block is 0.5 * 5 = 2.5 units from its start, so y 102.5 or x 77.5.
            // Passing through, it has gone 0.5 * 12 = 6 units, so y 106 or x 74.
            const double moved = 0.5 * (c.turnsBack ? 8 - 3 : 12);  // 8 frames on, turned in the ninth, 3 back
            EXPECT_DOUBLE_EQ(upDown ? block.y() : 80 - block.x(), upDown ? 100 + moved : moved) << kind << " at " << c.obstacle;
            EXPECT_DOUBLE_EQ(block.speed(), 0.5);
            // Directions are degrees counted anticlockwise while y grows downward, so 270 is down
            // and 90 is up. The blocks start out at 270 and 180, and turning back adds or takes
            // away 180.
            EXPECT_DOUBLE_EQ(block.direction(), c.turnsBack ? (upDown ? 90 : 0) : (upDown ? 270 : 180))
                << kind << " at " << c.obstacle;
        }
    }
}

TEST(MovingDeathBlocks, ResumeInTheDirectionTheyHadOneFrameAfterTimer2) {
    TestGame t({room("r", {at("death_leftright", 300, 300)})});
    Entity& block = t.one("death_leftright");
    // The block starts out to the left, so giving it direction 0 tells the two possible resumes
    // apart: going on as it was ends at x 300.5, falling back on the starting direction would end
    // at 299.5.
    block.setMotion(0, 0.5);  // as after a bounce
    block.stop();             // what the pause dialog does
    t.step(5);
    EXPECT_EQ(block.x(), 300);
    // A timer set to 1 runs out in the next step, and ahead of that step's motion, so the block
    // has already covered half a unit when the step ends.
    block.setTimer(2, 1);
    t.step();
    EXPECT_DOUBLE_EQ(block.hspeed(), 0.5);
    EXPECT_DOUBLE_EQ(block.x(), 300.5);
}

// A pad at (300, 300), 32 by 16; a wall at (300, 300), 16 by 32.
TEST(BounceBlocks, TurnShotsBackAlongTheirAxisAndLookPressedFor3Frames) {
    struct Case {
        const char* block;
        double x, y, direction;  // where the rocket is made and the way it flies
        double after;            // its direction once it has met the block
        bool turned;             // false: it flies on through the block
    } cases[] = {
        {"bounceup", 316, 280, 270, 90, true},      // from above
        {"bounceup", 316, 336, 90, 270, true},      // from below
        {"bounceup", 320, 290, 315, 45, true},      // slanting in
        {"bounceup", 280, 302, 0, 0, false},        // level: nothing to turn back
        {"bounceside", 280, 316, 0, 180, true},     // from the left
        {"bounceside", 336, 316, 180, 0, true},     // from the right
        {"bounceside", 308, 280, 270, 270, false},  // from above: nothing to turn back
    };
    // Only the part of the motion across the block's face is reversed. A rocket at 315 on a pad
    // keeps going right and has its fall turned into a rise, which gives 45. One flying level at 0
    // has no vertical part, so it goes on unchanged.
    for (const Case& c : cases) {
        const std::string what = std::string(c.block) + " from " + std::to_string(static_cast<int>(c.direction));
        TestGame t({room("r", {at(c.block, 300, 300)})});
        Entity& block = t.one(c.block);
        // The resting look is named like the ready one with an i added, so the name is noted
        // before any contact and both looks are checked against it.
        const std::string ready = t.world().sprites().get(block.sprite()).name;
        Entity& rocket = launch(t, "rocket", c.x, c.y, c.direction, 5);
        int frames = 0;
        // Both block kinds keep their state in the bounceup variables, hence the one name here.
        // Sounds are cleared before each step, so after the loop only those of the contact frame
        // are left. The limit of 20 frames ends the loop if they never meet.
        while (block.vars(kinds::bounceup).bounce == 0 && frames < 20) {
            t.soundsPlayed();
            t.step();
            ++frames;
        }
        // The cool-down starts on any touch, also for the two rows whose rocket is not turned. The
        // sound and the changed sprite are expected for those rows as well.
        ASSERT_EQ(block.vars(kinds::bounceup).bounce, 1) << what;
        EXPECT_EQ(t.soundsPlayed(), std::vector<std::string>{"bounce_sfx"}) << what;
        EXPECT_NEAR(rocket.direction(), c.after, 1e-9) << what;
        EXPECT_NEAR(rocket.angle(), c.after, 1e-9) << what;
        EXPECT_DOUBLE_EQ(rocket.speed(), 5);
        EXPECT_EQ(t.world().sprites().get(block.sprite()).name, ready + "i") << what;
        if (!c.turned) continue;  // still inside, it would bounce the block again once it is ready
        // The contact frame set bounce to 1. It has to hold for two more frames and clear in the
        // third, when the ready sprite comes back too.
        t.step(2);
        EXPECT_EQ(block.vars(kinds::bounceup).bounce, 1) << what;
        t.step();
        EXPECT_EQ(block.vars(kinds::bounceup).bounce, 0) << what;
        EXPECT_EQ(t.world().sprites().get(block.sprite()).name, ready) << what;
    }
}

// A first rocket bounces off the pad; a second one comes down into it during the cool-down.
TEST(BounceBlocks, AShotThatHasLeftBeforeTheCoolDownEndsIsNotTurned) {
    for (const bool leaves : {true, false}) {
        TestGame t({room("r", {at("bounceup", 300, 300)})});
        Entity& block = t.one("bounceup");
        launch(t, "rocket", 316, 270, 270, 5);
        while (block.vars(kinds::bounceup).bounce == 0) t.step();
        // At 1 unit a frame from y 292 it gets only to 295 in the three frames of the cool-down,
        // so it is still touching the pad when that ends. Its x of 304 keeps it to one side of the
        // first rocket at 316.
        Entity& second = launch(t, "rocket", 304, 292, 270, 1);
        t.soundsPlayed();
        // These are the first two of the three resting frames. The contact goes unanswered, with
        // neither a turn nor a sound.
        t.step(2);  // touching it while it rests
        EXPECT_DOUBLE_EQ(second.direction(), 270);
        // Moved away before the third frame, the rocket must be left alone, which shows that the
        // pad looks at what touches it at that moment and keeps no list of earlier contacts. If it
        // stays, that frame turns it to 90.
        if (leaves) second.setPosition(304, 250);
        t.step();
        EXPECT_DOUBLE_EQ(second.direction(), leaves ? 270 : 90) << (leaves ? "gone" : "still there");
        EXPECT_EQ(t.soundsPlayed().size(), leaves ? 0u : 1u);
    }
}

// Every touching shot is turned, even one already past the block's middle; at the seam of two
// blocks it is turned once, not turned and turned back again.
TEST(BounceBlocks, TurnEveryTouchingShotOncePerAxisInAFrame) {
    // In the first row the rocket at y 309 is below the pad's middle at 308 and still has to go
    // back up. In the seam rows it sits on the shared edge, x 332 or y 332, and touches both
    // blocks in the same frame. Two turns would cancel out and leave the direction as it was.
    struct Case {
        const char* what;
        std::vector<RoomObject> blocks;
        double x, y, direction, after;
    } cases[] = {
        {"past the middle", {at("bounceup", 300, 300)}, 316, 309, 270, 90},
        {"seam of two pads", {at("bounceup", 300, 300), at("bounceup", 332, 300)}, 332, 280, 270, 90},
        {"seam of two walls", {at("bounceside", 300, 300), at("bounceside", 300, 332)}, 280, 332, 0, 180},
    };
    for (const Case& c : cases) {
        TestGame t({room("r", c.blocks)});
        Entity& rocket = launch(t, "rocket", c.x, c.y, c.direction, 5);
        // Stops at the first change of direction, so a later bounce can't hide the result. From 20
        // units away at 5 a frame contact comes in about four frames, well within the eight
        // allowed. A double turn never shows as a change and fails below.
        for (int i = 0; i < 8 && std::abs(rocket.direction() - c.direction) < 1e-9; ++i) t.step();
        EXPECT_NEAR(rocket.direction(), c.after, 1e-9) << c.what;
    }
}

TEST(BounceBlocks, TheFigureStandsOnThemWithoutBouncing) {
    for (const char* kind : {"bounceup", "bounceside"}) {
        TestGame t({room("r", {at(kind, 300, 300), at("legs", 308, 280)})});
        Entity& legs = t.one("legs");
        t.step(30);
        EXPECT_EQ(legs.speed(), 0) << kind;
        // The soles are 14 below the figure's origin. Placed at y 280 they start at 294, fall the
        // last 6 units to the block's top at 300 and have to stay there.
        EXPECT_NEAR(legs.y() + 14, 300, 1) << kind;
        EXPECT_EQ(legs.vars(kinds::legs).touch, 1) << kind;
    }
}

TEST(LavaSource, DropsAboutOnceIn120FramesAlongTheTopButNotWhileTheGameIsPaused) {
    TestGame t({room("r", {at("lava_spawn", 400, 0)})});
    int drops = 0;
    // Ids grow as entities are made, so a drop with an id above the highest one seen is new and is
    // counted once.
    EntityId newest = 0;
    for (int i = 0; i < 12000; ++i) {
        t.step();
        for (Entity* drop : t.world().all(kinds::lava)) {
            if (drop->id() <= newest) continue;
            newest = drop->id();
            ++drops;
            EXPECT_GE(drop->x(), 10);
            EXPECT_LE(drop->x(), 790);
            EXPECT_NEAR(drop->y(), 5, 0.06);  // one frame of its gravity
            // Removing each drop at once keeps the room empty, so no splash disturbs the count,
            // and the check after the pause starts with no drop left over.
            t.world().destroy(*drop);
        }
    }
    // With a chance of 1 in 120 a frame, 12000 frames give 100 drops on average with a spread of
    // about 10, so 30 either way leaves room for three spreads.
    EXPECT_NEAR(drops, 100, 30);
    t.world().create(kinds::yousure, 240, 64);
    // Unpaused, 1200 frames would bring about ten drops, so finding none is very unlikely to be
    // luck.
    t.step(1200);
    EXPECT_FALSE(t.world().exists(kinds::lava));
}

// A drop falling onto a floor at y 300.
std::unique_ptr<TestGame> dropOnFloor(std::vector<RoomObject> extra = {}) {
    std::vector<RoomObject> objects;
    row(objects, "platform", 200, 600, 300);
    for (RoomObject& o : extra) objects.push_back(o);
    auto t = std::make_unique<TestGame>(std::vector<RoomDef>{room("r", objects)});
    return t;
}

TEST(Lava, SplashesThreeTimesThenDiesStillInvisibleAndHarmless) {
    auto t = dropOnFloor();
    Entity& drop = t->world().create(kinds::lava, 400, 250);
    // The id is kept because it can still be looked up once the drop is gone, when the reference
    // may no longer be used.
    const EntityId dropId = drop.id();
    auto& v = drop.vars(kinds::lava);
    EXPECT_EQ(drop.gravity(), 0.05);
    // Gravity itself leans by up to 20 degrees to either side of straight down, which is 270.
    EXPECT_GE(drop.gravityDirection, 250);
    EXPECT_LE(drop.gravityDirection, 290);
    std::vector<int> splashes;
    for (int frame = 0; frame < 2000 && v.dead == 0; ++frame) {
        const int before = v.bounces;
        t->soundsPlayed();
        t->step();
        if (v.bounces == before) continue;
        splashes.push_back(v.bounces);
        const double volume = volumeSet(*t, "lava_sfx");
        EXPECT_GE(volume, 0.1);
        EXPECT_LE(volume, 0.2);
        EXPECT_EQ(t->soundsPlayed(), std::vector<std::string>{"lava_sfx"});
        if (v.dead == 0) {
            // Each splash sends the drop off at exactly 2, whatever speed it fell with, and upward
            // at a random slant. The bounds of 11 and 169 keep it from skimming level along the
            // floor.
            EXPECT_DOUBLE_EQ(drop.speed(), 2);
            EXPECT_GT(drop.direction(), 11);
            EXPECT_LT(drop.direction(), 169);
        }
    }
    // The fourth contact is counted and heard like the three before it, but it ends the drop's
    // motion and sets dead in place of another hop.
    EXPECT_EQ(splashes, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(v.dead, 1);
    EXPECT_EQ(drop.speed(), 0);
    EXPECT_EQ(drop.gravity(), 0);
    EXPECT_EQ(t->world().sprites().get(drop.sprite()).name, sprites::lava_s.str()) << "invisible from the next frame";
    t->step();
    EXPECT_EQ(t->world().sprites().get(drop.sprite()).name, sprites::emptySprite.str());
    Entity& legs = t->world().create(kinds::legs, drop.x(), drop.y());
    legs.setGravity(0);
    EXPECT_FALSE(stepRestarts(*t)) << "a dead drop is harmless";
    t->world().destroy(legs);
    // The step for the sprite and the one with the legs make two frames, and 57 more make 59, so
    // the drop must still be there. The next step is the 60th.
    t->step(57);
    EXPECT_TRUE(t->world().find(dropId));
    t->step();
    EXPECT_FALSE(t->world().find(dropId)) << "60 frames after it died";
}

TEST(Lava, KillsThePlayerWithBothSounds) {
    for (const char* player : {"legs", "head"}) {
        TestGame t({room("r", {at(player, 400, 300)})});
        t.one(player).setGravity(0);
        t.world().create(kinds::lava, 400, 300);
        t.soundsPlayed();
        EXPECT_TRUE(stepRestarts(t)) << player;
        const double volume = volumeSet(t, "lava_sfx");
        EXPECT_GE(volume, 0.2);
        EXPECT_LE(volume, 0.3);
        const std::vector<std::string> sounds = t.soundsPlayed();
        // Only the first two entries are compared, because the level starting again may add sounds
        // of its own.
        EXPECT_EQ(std::vector<std::string>(sounds.begin(), sounds.begin() + 2),
                  (std::vector<std::string>{"death_sfx", "lava_sfx"}));
    }
}

TEST(Lava, BurnsThroughAFallingBlockAndStaysUnseenButDeadly) {
    auto t = dropOnFloor({at("fallBlock", 392, 284)});
    const EntityId block = t->one("fallBlock").id();
    Entity& drop = t->world().create(kinds::lava, 398, 260);
    int frames = 0;
    // The block's id is looked up rather than a reference used, as the block disappears in this
    // loop. What soundsPlayed() gives afterwards belongs to the frame in which it burned.
    while (t->world().find(block) && frames++ < 200) {
        t->soundsPlayed();
        t->step();
    }
    ASSERT_FALSE(t->world().find(block));
    EXPECT_EQ(t->soundsPlayed(), (std::vector<std::string>{"lava_sfx", "blockdestroy_sfx"}));
    EXPECT_EQ(drop.speed(), 0);
    EXPECT_EQ(drop.direction(), 0);
    EXPECT_EQ(drop.gravity(), 0);
    EXPECT_EQ(t->world().sprites().get(drop.sprite()).name, sprites::emptySprite.str());
    EXPECT_EQ(drop.timer(0), 60);
    // Unlike a drop that has used up its splashes, this one has the empty sprite at once and dead
    // still 0. That flag, not the sprite, decides whether it kills.
    EXPECT_EQ(drop.vars(kinds::lava).dead, 0);
    // 30 frames are well inside the 60 on timer 0, so the drop is still there to be touched.
    t->step(30);
    EXPECT_EQ(drop.speed(), 0) << "it stays where it burned the block";
    t->world().create(kinds::legs, drop.x(), drop.y()).setGravity(0);
    EXPECT_TRUE(stepRestarts(*t)) << "still a live drop";
}

TEST(Lava, SplashesOffSomeBlocksAndPassesThroughOthers) {
    struct Case {
        const char* kind;
        bool splashes;
    } cases[] = {{"steel", true},    {"platform", true}, {"touchfall", true}, {"death", false},
                 {"bounceup", false}, {"bounceside", false}, {"goal", false}, {"lava", false}};
    for (const Case& c : cases) {
        TestGame t({room("r", {at(c.kind, 392, 300)})});
        // Looked up before the falling drop is made, since in the lava row there would otherwise
        // be two of that kind to choose from.
        Entity& other = t.one(c.kind);
        other.setGravity(0);
        Entity& drop = t.world().create(kinds::lava, 400, 290);
        drop.setMotion(270, 2);
        // Five frames at 2 a frame bring the drop from y 290 to about 300, far enough to touch the
        // top of the block once and too few for a second splash.
        t.step(5);
        EXPECT_EQ(drop.vars(kinds::lava).bounces, c.splashes ? 1 : 0) << c.kind;
        EXPECT_EQ(drop.vspeed() < 0, c.splashes) << c.kind;
        EXPECT_TRUE(t.world().find(other.id())) << c.kind;
    }
}

TEST(Lava, SetsOffACrateAndLeavesTheRoomWithASplashSound) {
    TestGame t({room("r", {at("tnt", 392, 300)})});
    Entity& crate = t.one("tnt");
    const EntityId drop = t.world().create(kinds::lava, 400, 302).id();
    t.soundsPlayed();
    t.step();
    // The crate becomes the explosion by a change of kind, so the same reference is still good,
    // while the drop is removed without its own splash sound.
    EXPECT_TRUE(isKind(t, crate, "explo"));
    EXPECT_FALSE(t.world().find(drop));
    EXPECT_EQ(t.soundsPlayed(), std::vector<std::string>{"rockethit_sfx"}) << "the explosion's own sound only";

    const EntityId leaving = t.world().create(kinds::lava, 400, 606).id();
    t.soundsPlayed();
    t.step();
    EXPECT_FALSE(t.world().find(leaving));
    EXPECT_EQ(t.soundsPlayed(), std::vector<std::string>{"lava_sfx"});
}

TEST(Lava, PausesAndResumesThroughItsTimers) {
    TestGame t({room("r", {})});
    Entity& drop = t.world().create(kinds::lava, 400, 100);
    t.step(10);
    const double direction = drop.direction(), speed = drop.speed();
    drop.setTimer(1, 1);
    t.step();
    const double y = drop.y();
    EXPECT_EQ(drop.vars(kinds::lava).stopdir, direction);
    // The step that runs timer 1 saves the speed before gravity adds to it, so the saved value
    // equals the one read before the step.
    EXPECT_DOUBLE_EQ(drop.vars(kinds::lava).stopspeed, speed) << "timers run before motion";
    EXPECT_EQ(drop.speed(), 0);
    EXPECT_EQ(drop.gravity(), 0);
    const double angle = drop.angle();
    t.step(20);
    EXPECT_EQ(drop.y(), y);
    EXPECT_NE(drop.angle(), angle) << "it still turns while paused";
    drop.setTimer(2, 1);
    t.step();
    EXPECT_EQ(drop.gravity(), 0.05);
    EXPECT_GT(drop.y(), y);

    // Saved with speed 0 (a dead drop, or one that burned a block) or with direction 0, it stays still.
    for (const auto& [direction, speed] : {std::pair{0.0, 0.0}, std::pair{0.0, 1.0}}) {
        Entity& still = t.world().create(kinds::lava, 200, 100);
        // Without gravity the direction stays exactly 0 until timer 1 saves it. A saved 0 in
        // either value counts as nothing to resume, so even the drop that moved at speed 1 stays
        // put and gets no gravity back.
        still.setGravity(0);
        still.setMotion(direction, speed);
        still.setTimer(1, 1);
        t.step();
        still.setTimer(2, 1);
        t.step(5);
        EXPECT_EQ(still.speed(), 0) << speed;
        EXPECT_EQ(still.gravity(), 0) << speed;
    }
}

}  // namespace
}  // namespace quillo::test
