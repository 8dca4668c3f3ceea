// Killer robots and rocks: the watch and its angle bounds, one rock at a time (a rock turned
// blast included), the throw sound's rules, killing, exploding and drifting, turning back, pause
// and resume, chatter, and what a rock does to each kind it meets.
#include <gtest/gtest.h>

#include "elements/names.hpp"
#include "elements/robots.hpp"
#include "player/names.hpp"
#include "tests/elements/element_support.hpp"

namespace quillo::test {
namespace {

// Puts a robot or a rock next to one partner, runs a known number of frames and checks what was
// thrown, heard, drawn or changed. The robots share one set of variables, whose clorock refers to
// the rock in flight and holds back the next throw while that rock exists. rocksSeen is shared
// between the probe's handlers, which add to it during a step, and the throwing test, which must
// clear it before each case. Entities that may vanish are looked up by id, while a change of kind
// keeps both the id and the reference good.
std::vector<std::string> rocksSeen;

// A wide probe over the robot notes every rock it meets, so a throw is seen in its own frame even
// when the rock strikes the head at once and the level starts again.
void addRockProbe(KindRegistry& kinds) {
    Kind k(KindName("rockProbe"));
    // The sprite is borrowed for its size: it has to cover the robot and the spot beside it where
    // a new rock appears.
    k.sprite = sprites::explo_s;
    for (const char* rock : {"bad_rock_left", "bad_rock_right", "bad_rock_down", "bad_rock_up"})
        k.on(KindName(rock), [](Game&, Entity&, Entity& r) {
            // A rock can touch the probe for several frames, so each kind is noted only once.
            if (std::find(rocksSeen.begin(), rocksSeen.end(), r.kind().name) == rocksSeen.end())
                rocksSeen.push_back(r.kind().name);
        });
    kinds.add(std::move(k));
}

// The robot at (400, 300) spans 392..408 both ways; a head within 10 of that span is in line.
TEST(Robot, ThrowsTowardTheHeadByTheTestsInOrderAtTheExactBounds) {
    // The robot's span of 392..408 widened by 10 gives 382..418, and the head's position must be
    // strictly inside it. So 317.9 is in line and 318 is not. The letter d is the angle from the
    // robot to the head. At (415, 315) the head is in both bands, and the sideways test comes
    // first, so the rock goes right.
    struct Case {
        double x, y;  // the head
        const char* rock;
    } cases[] = {
        {200, 300, "bad_rock_left"},    // d 180
        {600, 300, "bad_rock_right"},   // d 0
        {400, 500, "bad_rock_down"},    // d 270
        {400, 100, "bad_rock_up"},      // d 90
        {200, 317.9, "bad_rock_left"},  // just within the level band
        {200, 318, ""},                 // 10 away: out of line
        {417.9, 500, "bad_rock_down"},  // just within the column
        {418, 100, ""},
        {415, 315, "bad_rock_right"},   // level and in the column: sideways first (d 315)
        {385, 315, "bad_rock_left"},    // d 225
        {400, 315, "bad_rock_down"},    // d exactly 270 draws no sideways rock
        {400, 285, "bad_rock_up"},      // d exactly 90
        {390, 300, "bad_rock_left"},    // d exactly 180: no rock up or down
        {410, 300, "bad_rock_right"},   // d exactly 0
    };
    for (const char* robot : {"killerbot_up_down", "killerbot_left_right"})
        for (const Case& c : cases) {
            // The list outlives each TestGame, so names from the case before would otherwise still
            // be in it.
            rocksSeen.clear();
            TestGame t({room("r", {at(robot, 400, 300), at("rockProbe", 392, 292), at("head", c.x, c.y)})}, {},
                       addRockProbe);
            // The expected angles hold only while the robot is at exactly (400, 300).
            t.one(robot).stop();
            // One step is enough, as the robot throws and the probe meets the rock within the same
            // frame.
            t.step();
            const std::vector<std::string> expected =
                std::string(c.rock).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.rock};
            EXPECT_EQ(rocksSeen, expected) << robot << " head at " << c.x << ", " << c.y;
        }
}

// A wall just left of the robot stops the rocks it throws at a head far beyond.
std::unique_ptr<TestGame> robotFacingWall(const char* robot = "killerbot_up_down", const char* wall = "steel") {
    // The wall covers x 372..388 and the robot begins at 392, so a rock has only a few frames of
    // flight. The head at the same height gives the robot a reason to throw again as soon as it
    // may.
    auto t = std::make_unique<TestGame>(
        std::vector<RoomDef>{room("r", {at(robot, 400, 300), at(wall, 372, 292), at("head", 100, 300)})});
    t->one(robot).stop();
    return t;
}

TEST(Robot, HasOneRockInFlightAndThrowsAgainInTheFirstFrameItIsGone) {
    auto t = robotFacingWall();
    Entity& robot = t->one("killerbot_up_down");
    t->step();
    // clorock keeps the id of the last rock even after it is gone, so whether a rock is in flight
    // is decided by looking that id up.
    const EntityId first = robot.vars(kinds::killerbot_up_down).clorock.id;
    ASSERT_TRUE(t->world().find(first));
    int frames = 0;
    while (t->world().find(first) && frames++ < 100) {
        // Checked in each frame of the flight: the head is in line the whole time, and still no
        // second rock may appear.
        EXPECT_EQ(t->world().count(kinds::bad_rock_left), 1);
        t->step();
    }
    EXPECT_EQ(t->world().count(kinds::bad_rock_left), 0) << "the frame it hit the wall";
    // The rock hits the wall after the robot has had its turn in that frame, so the new throw
    // comes one step later.
    t->step();
    EXPECT_EQ(t->world().count(kinds::bad_rock_left), 1);
    EXPECT_NE(robot.vars(kinds::killerbot_up_down).clorock.id, first);
}

TEST(Robot, ARockTurnedBlastStillCountsAsItsRock) {
    auto t = robotFacingWall("killerbot_up_down", "fallBlock");
    // There is no floor here, so with gravity the falling block would drop out of the rock's way.
    t->one("fallBlock").setGravity(0);
    Entity& robot = t->one("killerbot_up_down");
    t->step();
    // The rock turns into a blast under the same id. That is why the robot still finds it,
    // although no bad_rock_left is left to count.
    const EntityId rock = robot.vars(kinds::killerbot_up_down).clorock.id;
    while (t->world().find(rock) && isKind(*t, *t->world().find(rock), "bad_rock_left")) t->step();
    ASSERT_TRUE(t->world().find(rock));
    // The blast is there for 19 more frames and ends in the 20th. It ends by itself before the
    // robot looks, so that same frame already has a new rock, one frame sooner than after a hit on
    // a wall.
    t->step(19);
    EXPECT_EQ(t->world().count(kinds::bad_rock_left), 0) << "no throw while the blast lasts";
    EXPECT_TRUE(t->world().find(rock));
    t->step();
    EXPECT_FALSE(t->world().find(rock));
    EXPECT_EQ(t->world().count(kinds::bad_rock_left), 1) << "the blast ended before the robot's watch";
}

TEST(Robot, MakesTheThrowSoundAtMostOncePer60Frames) {
    auto t = robotFacingWall();
    std::vector<int> sounded;
    for (int frame = 1; frame <= 130; ++frame) {
        t->step();
        // Reading the list in each frame dates the sound. The name is compared because the rocks
        // striking the wall make sounds as well.
        for (const std::string& s : t->soundsPlayed())
            if (s == "rocketfire_sfx") sounded.push_back(frame);
    }
    ASSERT_EQ(sounded.size(), 3u);
    EXPECT_EQ(sounded[0], 1);
    // Silent throws go on in between. After the first sound in frame 1 the earliest next one is
    // frame 61, and a rock still in flight then delays it by up to five frames.
    EXPECT_GE(sounded[1], 61);
    EXPECT_LE(sounded[1], 66) << "the first throw after the silent time sounds";
    EXPECT_GE(sounded[2], sounded[1] + 60);
}

TEST(Robot, TheLeftRightRobotThrowsSilentlyWhileTheThrowSoundPlays) {
    for (const char* robot : {"killerbot_up_down", "killerbot_left_right"}) {
        auto t = robotFacingWall(robot);
        t->world().sound().play(sounds::rocketfire_sfx);  // a rocket the player has just fired
        // Clears the record of the call above, while the sound itself goes on counting as playing,
        // which is what the left-right robot looks at.
        t->soundsPlayed();
        t->step();
        const bool quiet = std::string(robot) == "killerbot_left_right";
        EXPECT_EQ(t->soundsPlayed().size(), quiet ? 0u : 1u) << robot;
        // A throw that sounded leaves shoot at 0. One that was kept quiet leaves it at 1, so the
        // silent time has not begun and a later throw may still sound.
        EXPECT_EQ(t->one(robot).vars(kinds::killerbot_up_down).shoot, quiet ? 1 : 0) << robot;
    }
}

TEST(Robot, KillsThePlayerTheUpDownOneWithTheDeathSound) {
    for (const char* robot : {"killerbot_up_down", "killerbot_left_right"})
        for (const char* player : {"legs", "head"}) {
            TestGame t({room("r", {at(robot, 400, 300), at(player, 404, 304)})});
            t.one(player).setGravity(0);
            Entity& bot = t.one(robot);
            // A rock that strikes the player plays death_sfx too. For the left-right robot, which
            // kills without that sound, such a throw would spoil the check below.
            bot.vars(kinds::killerbot_up_down).clorock = bot.ref();  // a rock "in flight" keeps it from throwing
            t.soundsPlayed();
            EXPECT_TRUE(stepRestarts(t)) << robot << " and " << player;
            const std::vector<std::string> sounds = t.soundsPlayed();
            const bool heard = std::find(sounds.begin(), sounds.end(), "death_sfx") != sounds.end();
            EXPECT_EQ(heard, std::string(robot) == "killerbot_up_down") << robot << " and " << player;
        }
}

TEST(Robot, ExplodesAtOnceOnARocketAndDriftsOnWithItsMotion) {
    for (const bool paused : {false, true}) {
        TestGame t({room("r", {at("killerbot_left_right", 400, 300)})});
        Entity& robot = t.one("killerbot_left_right");
        // A stopped robot shows that the drift is the robot's own motion carried over and not
        // something the blast adds.
        if (paused) robot.stop();
        const EntityId rocket = launch(t, "rocket", 400, 260, 270, 5).id();
        int frames = 0;
        while (isKind(t, robot, "killerbot_left_right") && frames++ < 20) t.step();
        // The robot itself became the explosion, so its position can still be read through the
        // same reference.
        ASSERT_TRUE(isKind(t, robot, "explo"));
        EXPECT_FALSE(t.world().find(rocket));
        EXPECT_EQ(t.world().speed(), 30);
        const double x = robot.x();
        t.step(4);
        // Four frames at 0.5 to the left, the way this robot starts out, make 2 units.
        EXPECT_DOUBLE_EQ(robot.x(), paused ? x : x - 2) << (paused ? "paused" : "moving");
    }
}

TEST(Robot, ExplodesOneFrameAfterAnExplosionTouchesIt) {
    // The crate covers x 380..396 and the robot 402..418, so they do not touch. Only the larger
    // explosion reaches across the gap.
    TestGame t({room("r", {at("tnt", 380, 292), at("killerbot_up_down", 410, 300)})});
    Entity& robot = t.one("killerbot_up_down");
    robot.stop();
    // Changing the crate directly leaves out the rocket, so that nothing but the explosion can set
    // off the robot.
    t.world().changeKind(t.one("tnt"), kinds::explo);
    t.step();
    EXPECT_TRUE(isKind(t, robot, "killerbot_up_down"));
    // The first step only brings the contact, and the robot is still itself at its end. The change
    // follows in this one.
    t.step();
    EXPECT_TRUE(isKind(t, robot, "explo"));
}

// The up-down robot starts 4 units above an obstacle and meets it in its ninth frame.
TEST(Robot, TurnsBackOnlyOffSteelAndPlatforms) {
    // Falling blocks, crates and bounce pads turn back the moving death blocks but not the robot,
    // so the two kinds of mover can't share one list of obstacles.
    struct Case {
        const char* obstacle;
        bool turnsBack;
    } cases[] = {{"steel", true},     {"platform", true},  {"fallBlock", false}, {"tnt", false},
                 {"bounceup", false}, {"death", false},    {"goal", false},      {"touchfall", false}};
    for (const Case& c : cases) {
        TestGame t({room("r", {at("killerbot_up_down", 408, 300), at(c.obstacle, 400, 312), at("steel", 400, 328)})});
        Entity& robot = t.one("killerbot_up_down");
        t.one(c.obstacle).stop();
        // Touchfall and falling blocks have to stay at y 312, or the contact would not come in the
        // ninth frame.
        t.one(c.obstacle).setGravity(0);
        t.step(12);
        // A robot turned back ends at 300 + 0.5 * 5 = 302.5, one that passes through at 300 + 0.5
        // * 12 = 306.
        EXPECT_DOUBLE_EQ(robot.y(), 300 + 0.5 * (c.turnsBack ? 8 - 3 : 12)) << c.obstacle;
        EXPECT_DOUBLE_EQ(robot.direction(), c.turnsBack ? 90 : 270) << c.obstacle;
    }
}

TEST(Robot, PausesAndResumesThroughItsTimersAndWatchesWhilePaused) {
    TestGame t({room("r", {at("killerbot_left_right", 400, 300)})});
    Entity& robot = t.one("killerbot_left_right");
    // The left-right robot starts toward the left, so direction 0 proves that the pause saved the
    // current direction and not the starting one.
    robot.setMotion(0, 0.5);  // as after turning back off a wall
    robot.setTimer(1, 1);
    t.step();
    EXPECT_EQ(robot.vars(kinds::killerbot_up_down).pausedir, 0);
    EXPECT_EQ(robot.speed(), 0);
    // The head arrives only after the pause, so the rock found below must come from a robot
    // already standing still.
    t.world().create(kinds::head, 100, 300);
    t.step();
    Entity* rock = t.world().find(robot.vars(kinds::killerbot_up_down).clorock);
    ASSERT_TRUE(rock) << "a stopped robot still throws";
    // The rock has its own speed of 5 and takes nothing from the stopped robot.
    EXPECT_DOUBLE_EQ(rock->speed(), 5);
    const double x = robot.x();
    robot.setTimer(2, 1);
    t.step();
    EXPECT_DOUBLE_EQ(robot.hspeed(), 0.5);
    EXPECT_DOUBLE_EQ(robot.x(), x + 0.5);
}

TEST(Robot, ChattersAboutOnceIn600FramesWhileInsideTheRoomWidth) {
    // At one chance in 600 a frame, 60000 frames give about 100 chatters with a spread near 10. At
    // x 800 the robot is no longer inside the room's width, where none is expected.
    for (const auto& [x, expected] : {std::pair{400.0, 100}, std::pair{800.0, 0}}) {
        TestGame t({room("r", {at("killerbot_up_down", x, 300)})});
        t.one("killerbot_up_down").stop();
        int chatter = 0;
        for (int i = 0; i < 60000; ++i) {
            t.step();
            // take() empties the list of calls, so each call is looked at once. The volume is set
            // by a call of its own, and only the play calls are counted.
            for (const SoundCall& c : t.world().sound().take())
                if (c.name == "robot_sfx") {
                    if (c.op == "volume") {
                        EXPECT_EQ(c.volume, 0.3);
                    }
                    chatter += c.op == "play";
                }
        }
        EXPECT_NEAR(chatter, expected, 30) << "robot at " << x;
    }
}

TEST(Robot, ALavaDropThatTouchesItIsQuenched) {
    TestGame t({room("r", {at("killerbot_up_down", 400, 300)})});
    t.one("killerbot_up_down").stop();
    // At y 290 the drop is right above the robot's top edge at 292 and touches it within one step.
    // The drop goes with a single splash sound and the robot is unharmed.
    const EntityId drop = t.world().create(kinds::lava, 400, 290).id();
    t.soundsPlayed();
    t.step();
    EXPECT_FALSE(t.world().find(drop));
    EXPECT_EQ(t.soundsPlayed(), std::vector<std::string>{"lava_sfx"});
    EXPECT_TRUE(t.world().exists(kinds::killerbot_up_down));
}

TEST(Rock, FliesItsWayTurnedToIt) {
    struct Case {
        const char* kind;
        double direction;
    } cases[] = {{"bad_rock_left", 180}, {"bad_rock_right", 0}, {"bad_rock_down", 270}, {"bad_rock_up", 90}};
    for (const Case& c : cases) {
        TestGame t({room("r", {})});
        Entity& rock = t.world().create(KindName(c.kind), 400, 300);
        EXPECT_DOUBLE_EQ(rock.speed(), 5) << c.kind;
        EXPECT_EQ(rock.direction(), c.direction) << c.kind;
        EXPECT_EQ(rock.angle(), c.direction) << c.kind;
        t.step(2);
        // One puff of smoke a frame, so two steps leave two.
        EXPECT_EQ(t.world().count(kinds::newSmoke), 2) << c.kind;
        rock.stop();  // what the pause dialog does
        t.step(3);
        // A rock stores no direction when it is stopped. Timer 0 sets it going again the way its
        // kind flies, at the full 5.
        rock.setTimer(0, 1);
        t.step();
        EXPECT_DOUBLE_EQ(rock.speed(), 5) << c.kind;
        EXPECT_EQ(rock.direction(), c.direction) << c.kind;
    }
}

// A rock flying right from x 180 meets a block at x 200 in its fourth frame.
TEST(Rock, AgainstEachKindItMeets) {
    // A rock turned to rocket_explo keeps its speed of 5 and so drifts on past the block. Only
    // bounceside reverses it, to -5, since a level flight has nothing for bounceup to turn. The
    // crate's row has two hit sounds, one from the rock and one from the explosion. Steel differs
    // from a platform only by the black ring.
    struct Case {
        const char* partner;
        const char* rockAfter;  // "" when removed
        double hspeedAfter;
        std::vector<std::string> sounds;
        std::vector<RingDrawn> rings;
        const char* partnerAfter;  // "" when removed
    } cases[] = {
        {"death", "rocket_explo", 5, {"blockdestroy_sfx"}, {}, ""},
        {"steel", "", 0, {"rockethit_sfx"}, {{kBlack, true}}, "steel"},
        {"platform", "", 0, {"rockethit_sfx"}, {}, "platform"},
        {"fallBlock", "rocket_explo", 5, {}, {}, "fallBlock"},
        {"tnt", "", 0, {"rockethit_sfx", "rockethit_sfx"}, {}, "explo"},
        {"bounceside", "bad_rock_right", -5, {"bounce_sfx"}, {}, "bounceside"},
        {"bounceup", "bad_rock_right", 5, {}, {}, "bounceup"},
        {"death_updown", "bad_rock_right", 5, {}, {}, "death_updown"},
        {"touchfall", "bad_rock_right", 5, {}, {}, "touchfall"},
        {"goal", "bad_rock_right", 5, {}, {}, "goal"},
        {"killerbot_left_right", "bad_rock_right", 5, {}, {}, "killerbot_left_right"},
        {"lava", "bad_rock_right", 5, {}, {}, "lava"},
        {"rocket", "bad_rock_right", 5, {}, {{Colour{0, 255, 0}, false}}, "rocket"},  // the ring of its aim
    };
    for (const Case& c : cases) {
        TestGame t({room("r", {at(c.partner, 200, 300)})});
        Entity& partner = *t.world().first(KindName(c.partner));
        const EntityId partnerId = partner.id();
        // A partner that moves or falls would shift the contact away from the fourth frame.
        partner.stop();
        partner.setGravity(0);
        Entity& rock = t.world().create(kinds::bad_rock_right, 180, 308);
        const EntityId rockId = rock.id();
        t.soundsPlayed();
        // From x 180 at 5 a frame the rock is at 200 after four steps, so the checks see the first
        // contact and nothing that follows from it.
        t.step(4);
        if (std::string(c.rockAfter).empty()) {
            EXPECT_FALSE(t.world().find(rockId)) << c.partner;
        } else {
            ASSERT_TRUE(t.world().find(rockId)) << c.partner;
            EXPECT_TRUE(isKind(t, rock, c.rockAfter)) << c.partner;
            EXPECT_DOUBLE_EQ(rock.hspeed(), c.hspeedAfter) << c.partner;
        }
        std::vector<std::string> sounds = t.soundsPlayed();
        std::erase(sounds, "robot_sfx");  // a robot's chatter, at random
        EXPECT_EQ(sounds, c.sounds) << c.partner;
        // Rings are compared as a whole list, so a ring drawn where the row has none fails too.
        EXPECT_EQ(ringsDrawn(t), c.rings) << c.partner;
        // Looked up again by id because the death block is removed by the hit.
        Entity* after = t.world().find(partnerId);
        if (std::string(c.partnerAfter).empty())
            EXPECT_FALSE(after) << c.partner;
        else
            EXPECT_TRUE(after && isKind(t, *after, c.partnerAfter)) << c.partner;
    }
}

TEST(Rock, KillsThePlayerAndMakesNoNewHitSoundWhileOnePlays) {
    for (const char* player : {"legs", "head"}) {
        TestGame t({room("r", {at(player, 220, 308)})});
        t.one(player).setGravity(0);
        t.world().create(kinds::bad_rock_right, 212, 308);
        t.soundsPlayed();
        EXPECT_TRUE(stepRestarts(t)) << player;
        EXPECT_EQ(t.soundsPlayed().at(0), "death_sfx");
    }
    TestGame t({room("r", {at("steel", 200, 300), at("platform", 200, 400)})});
    // With the hit sound already playing, both rocks must vanish in silence. From x 190 two frames
    // take them to the blocks at 200, one to the steel and one to the platform.
    t.world().sound().play(sounds::rockethit_sfx);
    t.world().create(kinds::bad_rock_right, 190, 308);
    t.world().create(kinds::bad_rock_right, 190, 408);
    t.soundsPlayed();
    t.step(2);
    EXPECT_FALSE(t.world().exists(kinds::bad_rock_right));
    EXPECT_TRUE(t.soundsPlayed().empty());
}

TEST(Rock, BurstingOnADeathBlockClearsTheFallingBlocksBeyond) {
    std::vector<RoomObject> objects{at("death", 200, 300)};
    // The floor at y 316 holds up the falling blocks at y 300, which start at x 232, a gap of 16
    // past the death block's right edge at 216.
    row(objects, "platform", 200, 300, 316);
    row(objects, "fallBlock", 232, 280, 300);
    TestGame t({room("r", objects)});
    t.world().create(kinds::bad_rock_right, 180, 308);
    // The rock bursts in its fourth frame near x 200, and the blast drifts on at 5 a frame. In its
    // 20 or so frames that is about 100 units, enough to sweep over the blocks up to x 280, and 25
    // steps cover it all.
    t.step(25);
    EXPECT_FALSE(t.world().exists(kinds::death));
    EXPECT_EQ(t.world().count(kinds::fallBlock), 0);
}

}  // namespace
}  // namespace quillo::test
