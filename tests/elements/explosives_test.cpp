// Rockets, rocket blasts, crates and explosions: what a rocket does to each kind it meets, the
// blast's shrinking reach, chains of crates and the slow motion, blocks broken by explosions,
// and the smoke.
#include <gtest/gtest.h>

#include <cmath>

#include "elements/names.hpp"
#include "elements/rocket.hpp"
#include "tests/elements/element_support.hpp"

namespace quillo::test {
namespace {

const Colour kLime{0, 255, 0};

TEST(Rocket, SetsOffTowardThePointerAndKeepsItsAim) {
    TestGame t({room("r", {})});
    // The target is 300 to the right and 300 up, and y grows downward, which gives a direction of
    // 45 degrees.
    Entity& rocket = fireRocket(t, 100, 400, 400, 100);
    EXPECT_DOUBLE_EQ(rocket.speed(), 5);
    EXPECT_DOUBLE_EQ(rocket.direction(), 45);
    EXPECT_DOUBLE_EQ(rocket.angle(), 45);
    // The pointer moves away after the launch, which shows that the aim is taken once, at
    // creation.
    t.mouse(100, 500);
    t.step(3);
    EXPECT_DOUBLE_EQ(rocket.direction(), 45);
    EXPECT_NEAR(rocket.x(), 100 + 3 * 5 / std::sqrt(2.0), 1e-9);
    // One puff of its trail a frame, within 10 units of where the rocket stood.
    const std::vector<Entity*> puffs = t.world().all(kinds::newSmoke);
    ASSERT_EQ(puffs.size(), 3u);
    for (size_t i = 0; i < puffs.size(); ++i) {
        // Puff i was left before the rocket's next move, when it had flown i steps of 5. Puff 2
        // belongs to 10 units of flight, or about 7.07 along each axis.
        const double along = i * 5 / std::sqrt(2.0);
        EXPECT_LE(std::abs(puffs[i]->x() - (100 + along)), 10);
        EXPECT_LE(std::abs(puffs[i]->y() - (400 - along)), 10);
    }
    EXPECT_EQ(ringsDrawn(t), (std::vector<RingDrawn>{{kLime, false}})) << "a lime ring where it was aimed";
}

// A rocket flying right at 5 a frame meets a block at x 200 in its third frame.
TEST(Rocket, AgainstEachKindItMeets) {
    // Rocket and partner are followed by id, because a change of kind keeps the entity and its id
    // while a removal makes the lookup fail. A name in an "after" field therefore means the same
    // entity, perhaps under a new kind.
    struct Case {
        const char* partner;
        const char* rocketAfter;  // "" when removed
        std::vector<std::string> sounds;
        std::vector<RingDrawn> rings;  // besides the lime ring of its aim
        const char* partnerAfter;      // "" when removed
    } cases[] = {
        {"steel", "", {"rockethit_sfx"}, {{kBlack, true}}, "steel"},
        {"platform", "", {"rockethit_sfx"}, {}, "platform"},
        {"fallBlock", "rocket_explo", {}, {}, "fallBlock"},  // the blast's first sweep comes in the next frame
        {"tnt", "", {"rockethit_sfx", "rockethit_sfx"}, {}, "explo"},
        {"death", "rocket_explo", {"blockdestroy_sfx"}, {{kWhite, false}}, ""},
        {"death_updown", "rocket_explo", {"blockdestroy_sfx"}, {{kWhite, false}}, ""},
        {"death_leftright", "rocket_explo", {"blockdestroy_sfx"}, {{kWhite, false}}, ""},
        {"killerbot_up_down", "", {"rockethit_sfx"}, {}, "explo"},
        {"killerbot_left_right", "", {"rockethit_sfx"}, {}, "explo"},
        {"touchfall", "rocket", {}, {}, "touchfall"},
        {"goal", "rocket", {}, {}, "goal"},
        {"lava", "rocket", {}, {}, "lava"},
    };
    for (const Case& c : cases) {
        TestGame t({room("r", {at(c.partner, 200, 300)})});
        // Height 308 is the middle of a 16-high block at y 300, so the flight is level and hits it
        // squarely.
        Entity& rocket = fireRocket(t, 180, 308, 400, 308);
        const EntityId rocketId = rocket.id();
        Entity& placed = *t.world().first(KindName(c.partner));
        const EntityId partner = placed.id();
        // Some partners move by themselves, and one frame has already run inside fireRocket.
        // Holding them still keeps the meeting in the third frame for every row.
        placed.stop();
        placed.setGravity(0);
        // Drops the sounds of the frames so far, leaving only those of the three frames under
        // test.
        t.soundsPlayed();
        t.step(3);
        std::vector<RingDrawn> rings = ringsDrawn(t);
        // The aim ring is drawn beneath the entities and comes first in the list, even in the
        // frame that removes the rocket. What remains is the ring of the impact, if there is one.
        rings.erase(rings.begin());
        if (std::string(c.rocketAfter).empty()) {
            EXPECT_FALSE(t.world().find(rocketId)) << c.partner;
        } else {
            ASSERT_TRUE(t.world().find(rocketId)) << c.partner;
            EXPECT_TRUE(isKind(t, rocket, c.rocketAfter)) << c.partner;
            // A rocket that turned into a blast, or that met something it ignores, flies on at
            // full speed.
            EXPECT_DOUBLE_EQ(rocket.hspeed(), 5) << c.partner;
        }
        std::vector<std::string> sounds = t.soundsPlayed();
        std::erase(sounds, "robot_sfx");  // a robot's chatter, at random
        EXPECT_EQ(sounds, c.sounds) << c.partner;
        EXPECT_EQ(rings, c.rings) << c.partner;
        Entity* after = t.world().find(partner);
        if (std::string(c.partnerAfter).empty())
            EXPECT_FALSE(after) << c.partner;
        else
            EXPECT_TRUE(after && isKind(t, *after, c.partnerAfter)) << c.partner;
    }
}

// At 5 units a frame, four frames would take the rocket from 790 to 810 and the blast from 795 to
// 815. Only the rocket is removed for leaving; the blast lasts its 4 + 15 + 1 = 20 frames outside.
TEST(Rocket, RemovedOnLeavingTheRoomWhileABlastLivesOn) {
    TestGame t({room("r", {})});
    const EntityId rocket = fireRocket(t, 790, 300, 900, 300).id();
    Entity& blast = t.world().create(kinds::rocket_explo, 795, 320);
    const EntityId blastId = blast.id();
    blast.setMotion(0, 5);
    t.step(4);
    EXPECT_FALSE(t.world().find(rocket));
    EXPECT_TRUE(t.world().find(blastId));
    t.step(15);
    EXPECT_TRUE(t.world().find(blastId));
    t.step();
    EXPECT_FALSE(t.world().find(blastId)) << "its 20 frames are over";
}

// A still blast at (400, 300) has a box from 390 to 410; blocks are placed to its right each frame
// just inside and just at the reach of that frame's sweep.
TEST(RocketBlast, ReachShrinksFrom20To2ThenTheBlastEnds) {
    TestGame t({room("r", {})});
    Entity& blast = t.world().create(kinds::rocket_explo, 400, 300);
    for (int frame = 1; frame <= 20; ++frame) {
        // Frame 1 sweeps with a reach of 20 and frame 19 with 2. In frame 20 the value is 1, but
        // no sweep happens any more.
        const int reach = 21 - frame;
        // The pair brackets the limit. In frame 1 the gaps to the blast's box are 19.5 and 20: the
        // first block is destroyed and the second stays, so a gap equal to the reach is already
        // outside it.
        Entity& inside = t.world().create(kinds::fallBlock, 410 + reach - 0.5, 292);
        Entity& atReach = t.world().create(kinds::fallBlock, 410 + reach, 292);
        const EntityId in = inside.id(), at = atReach.id();
        t.soundsPlayed();
        t.step();
        if (frame < 20) {
            EXPECT_FALSE(t.world().find(in)) << "frame " << frame;
            EXPECT_EQ(t.soundsPlayed(), std::vector<std::string>{"blockdestroy_sfx"}) << "frame " << frame;
            // The sweep uses the life left before the countdown: 20 in frame 1, with 19 remaining
            // afterwards.
            EXPECT_EQ(blast.vars(kinds::rocket_explo).life, reach - 1);
        } else {
            EXPECT_TRUE(t.world().find(in)) << "the blast is gone before its frame's sweep";
            EXPECT_FALSE(t.world().exists(kinds::rocket_explo));
        }
        ASSERT_TRUE(t.world().find(at)) << "frame " << frame;
        // Both blocks must be gone before the next round, or the next sweep would meet leftovers
        // and the single expected sound would no longer point to one block.
        t.world().destroy(atReach);
        if (Entity* left = t.world().find(in)) t.world().destroy(*left);
    }
}

// Neither blast could clear this block by its own distance: the weak one reaches 5 but is 10 away,
// and the strong one reaches 20 but is far off. The block goes because the strong blast's sweep
// takes the distance to the nearest blast, 10, and compares it with its own reach of 20.
TEST(RocketBlast, MeasuresEveryBlockAgainstTheNearestBlastWithItsOwnReach) {
    TestGame t({room("r", {})});
    Entity& weak = t.world().create(kinds::rocket_explo, 400, 300);  // box 390..410
    weak.vars(kinds::rocket_explo).life = 5;
    const EntityId block = t.world().create(kinds::fallBlock, 420, 292).id();  // 10 from the weak blast
    t.world().create(kinds::rocket_explo, 300, 300);                           // 100 away, reach 20
    t.step();
    EXPECT_FALSE(t.world().find(block));
}

TEST(RocketBlast, FliesOnFromAFallingBlockClearingBlocksButLeavingTouchfall) {
    std::vector<RoomObject> objects;
    row(objects, "platform", 0, 800, 316);
    // Five blocks at x 200 to 264 lie in the path, and the touchfall sits on top of the middle
    // one, within reach of the passing blast.
    for (double x = 200; x < 280; x += 16) objects.push_back(at("fallBlock", x, 300));
    objects.push_back(at("touchfall", 232, 284));
    objects.push_back(at("fallBlock", 360, 300));  // beyond the blast's path
    TestGame t({room("r", objects)});
    Entity& rocket = fireRocket(t, 180, 308, 400, 308);
    t.step(3);
    ASSERT_TRUE(isKind(t, rocket, "rocket_explo"));
    // Twenty frames outlast the blast. At 5 a frame it covers at most 100 units from about x 195,
    // so even its box ends near 305, well short of the block at 360.
    t.step(20);
    EXPECT_EQ(t.world().count(kinds::fallBlock), 1);
    EXPECT_EQ(t.world().count(kinds::touchfall), 1);
    EXPECT_FALSE(t.world().exists(kinds::rocket_explo));
}

TEST(RocketBlast, ClearsDeathBlocksOnItsWay) {
    TestGame t({room("r", {at("death", 300, 300), at("death_updown", 330, 300)})});
    Entity& blast = t.world().create(kinds::rocket_explo, 280, 308);
    blast.setMotion(0, 5);
    t.soundsPlayed();
    // Fourteen frames take the blast from 280 to 350, past both blocks, with life to spare. It
    // must come out the far side at unchanged speed, having made one sound for each block.
    t.step(14);
    EXPECT_FALSE(t.world().exists(kinds::death));
    EXPECT_FALSE(t.world().exists(kinds::death_updown));
    EXPECT_EQ(t.soundsPlayed(), (std::vector<std::string>{"blockdestroy_sfx", "blockdestroy_sfx"}));
    EXPECT_TRUE(t.world().find(blast.id()));
    EXPECT_DOUBLE_EQ(blast.hspeed(), 5);
}

TEST(RocketBlast, EndsAtSteelAndSetsOffCrates) {
    for (const char* stop : {"steel", "tnt"}) {
        TestGame t({room("r", {at(stop, 300, 300)})});
        Entity& blast = t.world().create(kinds::rocket_explo, 260, 308);
        const EntityId blastId = blast.id();
        blast.setMotion(0, 5);
        t.soundsPlayed();
        // The blast's box starts 30 units short of the obstacle, and eight frames cover 40. That
        // is far less than its 20-frame life, so its removal is due to the obstacle and not to
        // age.
        t.step(8);
        EXPECT_FALSE(t.world().find(blastId)) << stop;
        if (std::string(stop) == "steel") {
            EXPECT_TRUE(t.world().exists(kinds::steel));
            EXPECT_EQ(ringsDrawn(t), (std::vector<RingDrawn>{{kBlack, true}}));
        } else {
            EXPECT_TRUE(t.world().exists(kinds::explo));
            EXPECT_EQ(t.soundsPlayed(), (std::vector<std::string>{"rockethit_sfx", "rockethit_sfx"}));
        }
    }
}

// Crates 16 apart from x 100; a rocket from above strikes the middle one.
TEST(Tnt, AChainGoesOneCratePerFrameAndTheFirstEndBringsBackFullPace) {
    std::vector<RoomObject> objects;
    row(objects, "tnt", 100, 180, 300);
    TestGame t({room("r", objects)});
    std::vector<Entity*> crates = t.world().all(kinds::tnt);
    // The crates stand at x 100, 116, 132, 148 and 164. The rocket drops straight down at 140, the
    // middle of the third.
    fireRocket(t, 140, 270, 140, 400);
    // One letter for each crate from left to right. It reads through pointers taken before the
    // blast, which works because a crate becomes its explosion in place; it is called only while
    // all five entities still exist.
    auto exploded = [&] {
        std::string s;
        for (Entity* c : crates) s += isKind(t, *c, "explo") ? 'X' : isKind(t, *c, "tnt") ? 't' : '.';
        return s;
    };
    int frames = 0;
    // The frame of the hit is found by looking, so the counts below start from the first explosion
    // and not from the launch.
    while (exploded() == "ttttt" && frames < 20) {
        t.step();
        ++frames;
    }
    EXPECT_EQ(exploded(), "ttXtt");
    EXPECT_EQ(t.world().speed(), 30);
    t.step();
    EXPECT_EQ(exploded(), "tXXXt");
    t.step();
    EXPECT_EQ(exploded(), "XXXXX");
    // Call the frame of the first explosion 0. The neighbours follow in frame 1 and the outer
    // crates in frame 2, and this step reaches frame 11. The first explosion ends in frame 12 and
    // restores the pace, the next two end in frame 13 and the last two in frame 14.
    t.step(9);
    EXPECT_EQ(t.world().speed(), 30) << "11 frames after the first";
    t.step();
    EXPECT_EQ(t.world().speed(), 60) << "the first explosion is over";
    EXPECT_EQ(t.world().count(kinds::explo), 4);
    t.step();
    EXPECT_EQ(t.world().speed(), 60) << "later explosions do not slow the game again";
    t.step();
    EXPECT_EQ(t.world().count(kinds::explo), 0);
}

// The pace belongs to the world and not to the explosion, and the restart removes the explosion
// that would have restored it. Setting up the level therefore has to reset it.
TEST(Tnt, ALevelSetUpAgainDuringSlowMotionStartsAtFullPace) {
    TestGame t({room("r", {at("tnt", 100, 300)})});
    fireRocket(t, 108, 280, 108, 400);
    t.step(3);
    ASSERT_EQ(t.world().speed(), 30);
    // The restart is only requested here and carried out during the next step.
    t.world().restartRoom();
    t.step();
    EXPECT_EQ(t.world().speed(), 60);
    EXPECT_TRUE(t.world().exists(kinds::tnt));
}

// An explosion from a crate at (300, 300) reaches 20 units from the crate's middle.
TEST(Explosion, BreaksBlocksTwoFramesAfterTheLastContactAndLeavesOthersAlone) {
    // Steel withstands rockets and blasts but breaks here, while a platform withstands all of
    // them. The blast entity is expected to remain because its own 20 frames are longer than the
    // 13 this test runs.
    struct Case {
        const char* kind;
        bool broken;
    } cases[] = {{"fallBlock", true},     {"touchfall", true},       {"steel", true},
                 {"death", true},         {"bounceup", true},        {"bounceside", true},
                 {"platform", false},     {"goal", false},           {"legs", false},
                 {"rocket_explo", false}, {"death_updown", false},   {"death_leftright", false},
                 {"lava", false}};
    for (const Case& c : cases) {
        TestGame t({room("r", {at("tnt", 300, 300)})});
        // The crate's middle is at 308, so a block starting at x 316 is 8 units away, well inside
        // the reach of 20.
        Entity& other = t.world().create(KindName(c.kind), 316, 300);
        const EntityId otherId = other.id();
        // Without this a falling or moving kind could leave the explosion's reach early, and the
        // frame of its last contact would differ from row to row.
        other.setGravity(0);
        other.stop();
        Entity& crate = t.one("tnt");
        const EntityId crateId = crate.id();
        // Changing the kind directly sets off the crate without a rocket, whose own blast could
        // otherwise affect the neighbour.
        t.world().changeKind(crate, kinds::explo);
        t.step(11);
        ASSERT_TRUE(t.world().find(crateId));
        t.step();
        EXPECT_FALSE(t.world().find(crateId)) << "an explosion lasts 12 frames";
        EXPECT_TRUE(t.world().find(otherId)) << c.kind;
        t.step();
        // The last contact is in frame 11, the explosion is gone in frame 12 and the neighbour
        // breaks in frame 13. As long as contact is renewed, the break is put off.
        EXPECT_EQ(t.world().find(otherId) == nullptr, c.broken) << c.kind;
        EXPECT_EQ(t.world().room().name, "r");
    }
}

TEST(Explosion, TouchfallTriggeredInTheSameFrameFallsAndStillBreaks) {
    // The legs touch the touchfall from below while the crate's explosion reaches it from the
    // side, so both effects begin in the same frame.
    std::vector<RoomObject> objects{at("tnt", 300, 300), at("touchfall", 316, 300), at("legs", 324, 322)};
    TestGame t({room("r", objects)});
    Entity& block = t.one("touchfall");
    const EntityId blockId = block.id();
    Entity& legs = t.one("legs");
    legs.setGravity(0);
    t.world().changeKind(t.one("tnt"), kinds::explo);
    t.step();
    EXPECT_TRUE(isKind(t, block, "touchfall"));
    t.step();
    EXPECT_TRUE(isKind(t, block, "fallBlock"));
    t.world().destroy(legs);
    // Becoming a falling block ran that kind's creation, which switched gravity on. It is turned
    // off again to hold the block within the explosion's reach.
    block.setGravity(0);
    // Together with the two frames above this makes 12, the explosion's whole life. The block then
    // breaks in frame 13 like any other, so the pending break survives the change of kind.
    t.step(10);
    ASSERT_FALSE(t.world().exists(kinds::explo));
    EXPECT_TRUE(t.world().find(blockId));
    t.step();
    EXPECT_FALSE(t.world().find(blockId));
}

TEST(Smoke, LivesAndRises) {
    struct Case {
        const char* kind;
        int frames;
        double rise;  // units a frame
    } cases[] = {{"newSmoke", 42, 0}, {"smokeup", 40, 1}, {"bigsmokeup", 42, 1.5}, {"columnBOOM", 30, 0}};
    for (const Case& c : cases) {
        TestGame t({room("r", {})});
        Entity& e = t.world().create(KindName(c.kind), 400, 300);
        const EntityId id = e.id();
        // Stops one frame before the end, where the puff must still exist and have risen by a
        // constant amount each frame. For bigsmokeup that is 41 * 1.5 = 61.5, giving y 238.5.
        t.step(c.frames - 1);
        ASSERT_TRUE(t.world().find(id)) << c.kind;
        EXPECT_DOUBLE_EQ(e.x(), 400) << c.kind;
        EXPECT_DOUBLE_EQ(e.y(), 300 - c.rise * (c.frames - 1)) << c.kind;
        t.step();
        EXPECT_FALSE(t.world().find(id)) << c.kind;
    }
}

TEST(Smoke, ASpawnerMakesRisingPuffsNearItAboutOneFrameInFive) {
    TestGame t({room("r", {at("smokeSpawner", 400, 300)})});
    int made = 0;
    EntityId newest = 0;
    for (int i = 0; i < 1000; ++i) {
        t.step();
        for (Entity* puff : t.world().all(kinds::smokeup)) {
            // A puff lives for many frames and shows up in each of them. Ids grow and the list
            // runs from oldest to newest, so comparing with the highest id seen counts every puff
            // once, in the frame it was made.
            if (puff->id() <= newest) continue;
            newest = puff->id();
            ++made;
            // Made within 7 units of the spawner, then one frame's rise.
            EXPECT_LE(std::abs(puff->x() - 400), 7);
            // Adding 1 undoes the single unit the puff has already risen, giving the height at
            // which it was made.
            EXPECT_LE(std::abs(puff->y() + 1 - 300), 7);
        }
    }
    // One frame in five makes 200 of 1000. Independent draws at that rate have a standard
    // deviation of about 12.6, so a margin of 40 is a little over three of them.
    EXPECT_NEAR(made, 200, 40);
}

}  // namespace
}  // namespace quillo::test
