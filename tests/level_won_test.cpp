// Winning a level: the goal, the panel with its medal, Retry and Next in their order of steps,
// the banner after a chapter's last level, and the pause dialog's Restart.
#include <gtest/gtest.h>

#include <fstream>

#include "scoring/level_won.hpp"
#include "scoring/medals.hpp"
#include "scoring/names.hpp"
#include "scoring/rewards.hpp"
#include "state/save_file.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {

// Points over Retry and Next in the win panel, for the tests that click them at fixed places.
constexpr double kRetryX = 400, kRetryY = 284, kNextX = 400, kNextY = 332;

// The game in a level of chapter 1 as the level select would start it, won by its proof.
std::unique_ptr<TestGame> won(const std::string& room, int level) {
    // The room is entered directly, so chapter and level are filled in by hand. They choose the
    // medal limits and the slot score[chapter][lvl] the medal goes to, and must be set before the
    // proof is played, since the panel opens during it.
    auto t = TestGame::withGameRooms(room);
    t->store().chapter = 1;
    t->store().lvl = level;
    t->play(proofFor(room));
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function that returns one.
    EXPECT_TRUE(t->world().exists(kinds::youwin)) << room;
    // Reading the list also empties it, so a test that checks sounds afterwards hears its own
    // clicks and not the run's.
    t->soundsPlayed();
    return t;
}



TEST(LevelWon, ThePanelShowsTheMedalOfTheRunAndTheBodyStops) {
    auto t = won("lvl1", 1);
    EXPECT_EQ(t->store().jumps, 1);
    EXPECT_EQ(t->one("youwin").vars(kinds::youwin).yourmedal, 4);
    EXPECT_EQ(t->store().chmax[1], 1) << "the chapter rises as the panel opens";
    EXPECT_EQ(t->store().score[1][1], 0) << "the medal is stored only by Retry or Next";
    Entity& legs = t->one("legs");
    EXPECT_EQ(legs.gravity(), 0);
    EXPECT_EQ(legs.speed(), 0);
    // The figure still rests on the goal during these frames, so a goal that fired on every touch
    // would stack up panels.
    t->step(30);
    EXPECT_EQ(t->world().count(kinds::youwin), 1) << "touching the goal again opens nothing more";
    // Both flags start false and take the result of the position check when the draw is found. A
    // text or medal that is missing and one drawn in the wrong place therefore both fail below.
    bool text = false, medal = false;
    for (const DrawRecord& r : t->world().draw().records()) {
        if (r.type == DrawRecord::Type::Text && t->world().draw().string(r.text) == "You've earned a platinum medal!")
            text = r.x == 304 && r.y == 164 && r.colour == kWhite;
        if (r.type == DrawRecord::Type::Sprite && t->world().sprites().get(r.sprite).name == "plat_s")
            medal = r.x == 370 && r.y == 189;
    }
    EXPECT_TRUE(text);
    EXPECT_TRUE(medal);
}

TEST(LevelWon, RetryStoresSavesAndReplaysTheLevel) {
    auto t = won("thingsjump", 2);
    t->click(kRetryX, kRetryY);
    EXPECT_EQ(t->soundsPlayed(), std::vector<std::string>{"menuclick_sfx"});
    EXPECT_EQ(t->world().room().name, "thingsjump");
    EXPECT_FALSE(t->world().exists(kinds::youwin));
    EXPECT_EQ(t->store().lvl, 2);
    EXPECT_EQ(t->store().jumps, 0);
    EXPECT_EQ(t->store().score[1][2], 4);
    // A fresh Store filled from the save directory shows what reached the disk, apart from the
    // values the running game holds in memory.
    Store onDisk;
    loadStore(onDisk, t->saveDir());
    EXPECT_EQ(onDisk.score[1][2], 4);
    EXPECT_EQ(onDisk.chmax[1], 2);
}

TEST(LevelWon, NextGoesOnToTheChaptersNextLevel) {
    auto t = won("oneplatform", 4);
    t->click(kNextX, kNextY);
    EXPECT_EQ(t->world().room().name, "twoplatform");
    EXPECT_EQ(t->store().lvl, 5);
    EXPECT_EQ(t->store().jumps, 0);
    EXPECT_TRUE(t->saved());
}

TEST(LevelWon, NextAfterTheChaptersLastLevelAnnouncesTheRewardOverTheLevelSelect) {
    auto t = won("twoplatform", 5);
    t->store().chmax[1] = 5;  // as if levels 1 to 4 were won before; the panel made it 5 already
    Entity& goal = t->one("goal_last");
    // The banner depends on the count rising since this snapshot: 4 before and 5 now means the
    // chapter was completed in this run. Both numbers must be in place before Next is clicked.
    goal.vars(kinds::goal).oldch1max = 4;  // the snapshot taken when the level started
    t->click(kNextX, kNextY);
    EXPECT_EQ(t->world().room().name, "normalmode");
    t->step(10);
    const BannerVars& banner = t->one("notificationbox").vars(kinds::notificationbox);
    EXPECT_EQ(banner.note, 1);
    EXPECT_EQ(banner.message, "New Reward: Red Laser");
}

TEST(LevelWon, RetryAfterTheLastLevelAnnouncesNothingThenOrLater) {
    auto t = won("twoplatform", 5);
    // The same 4 to 5 rise as in the test above, so the different outcome comes from Retry alone.
    // Entering the room again takes a new snapshot of 5, and 5 against 5 is no news.
    t->one("goal_last").vars(kinds::goal_last).oldch1max = 4;
    t->store().chmax[1] = 5;
    t->click(kRetryX, kRetryY);
    EXPECT_EQ(t->world().room().name, "twoplatform");
    EXPECT_EQ(t->one("goal_last").vars(kinds::goal_last).oldch1max, 5) << "the new snapshot holds the win";
    t->step(10);
    EXPECT_EQ(t->one("notificationbox").vars(kinds::notificationbox).note, 0);
}

TEST(LevelWon, RetryAndNextActOnlyWhenThePressBeganOverThem) {
    auto t = won("thingsjump", 2);
    t->mouse(100, 100);  // pressed elsewhere, released over Next: only the click
    t->press();
    t->step();
    t->mouse(kNextX, kNextY);
    t->release();
    t->step();
    // The click sounds on the release over the button, wherever the press began; the action also
    // needs the press.
    EXPECT_EQ(t->soundsPlayed(), std::vector<std::string>{"menuclick_sfx"});
    EXPECT_EQ(t->world().room().name, "thingsjump");
    t->mouse(kRetryX, kRetryY);  // pressed over Retry, released elsewhere: nothing
    t->press();
    t->step();
    t->mouse(100, 100);
    t->release();
    t->step(2);
    // Retry would lead back to the same room, so the room's name proves nothing here. The open
    // panel, the cleared hit flag and the absence of a save show that it did not act.
    EXPECT_TRUE(t->world().exists(kinds::youwin));
    EXPECT_EQ(t->one("retry").vars(kinds::retry).hit, 0);
    EXPECT_FALSE(t->saved());
}

TEST(LevelWon, APanelOutsideTheMedalTableShowsNoMedal) {
    auto t = won("thingsjump", 2);
    t->store().chapter = 0;
    // The first panel was judged while the chapter was still 1, so it is replaced by one that
    // opens under chapter 0.
    t->world().destroy(t->one("youwin"));
    t->world().create(kinds::youwin, 240, 64);
    t->step();
    EXPECT_EQ(t->one("youwin").vars(kinds::youwin).yourmedal, 0);
    for (const DrawRecord& r : t->world().draw().records()) {
        if (r.type == DrawRecord::Type::Text) {
            EXPECT_EQ(t->world().draw().string(r.text).find("You've earned"), std::string::npos);
        }
        if (r.type == DrawRecord::Type::Sprite) {
            for (const char* medal : {"bronze_s", "silver_s", "gold_s", "plat_s"})
                EXPECT_NE(t->world().sprites().get(r.sprite).name, medal);
        }
    }
}

// The game's last level, as its designer builds it: a goal_last, here right under the figure.
TEST(LevelWon, TheFirstWinOfTheGamesLastLevelRollsTheCreditsOnce) {
    for (OsKind os : {OsKind::Other, OsKind::Ios}) {
        const std::string suffix = os == OsKind::Ios ? "_ios" : "";
        // The figure starts just above the goal and drops onto it, so a few frames win the level
        // without a jump.
        std::vector<RoomObject> objects{at("control", 0, 0)};
        row(objects, "platform", 0, 800, 300);
        objects.push_back(at("goal_last", 392, 284));
        objects.push_back(at("legs", 400, 270));
        GameOptions options;
        options.os = os;
        TestGame t({room("zzz30_1", objects), room("creditsRoom" + suffix, {}), room("normalmode" + suffix, {})},
                   options);
        // Both passes run in one game and share its store. The first finds no win in chapter 30
        // and leads to the credits; the second finds the win the first one left and leads to the
        // level select.
        for (const char* expected : {"creditsRoom", "normalmode"}) {
            t.store().chapter = 30;
            t.store().lvl = 1;
            t.world().gotoRoom("zzz30_1");
            // Carries out the room change at once, so the three frames below all run in the level.
            t.world().applyRoomChange();
            t.step(3);
            ASSERT_TRUE(t.world().exists(kinds::youwin));
            // The button's place is read from the instance, and the click lands 96 across and 20
            // down from it.
            const Entity& next = t.one("advance");
            t.click(next.x() + 96, next.y() + 20);
            EXPECT_EQ(t.world().room().name, expected + suffix) << "a later win goes back to the level select";
            EXPECT_EQ(t.store().chmax[30], 1);
        }
    }
}

TEST(LevelWon, ThePanelTellsTheJumpsAndWhereTheNextMedalLies) {
    struct Case {
        int chapter, level, jumps, medal;
        const char* line;
    } cases[] = {
        {1, 1, 3, kSilver, "3 jumps \u00b7 gold at 2"},
        {1, 1, 5, kBronze, "5 jumps \u00b7 silver at 3"},
        {4, 3, 3, kGold, "3 jumps \u00b7 platinum at 1"},
        {1, 1, 1, kPlatinum, "1 jump"},
        {0, 1, 2, kNoMedal, "2 jumps"},
    };
    // In level 1 of chapter 1 the limits are 1, 2 and 3 for platinum, gold and silver. Three jumps
    // miss gold by one and earn silver, so the line points to gold at 2; five miss silver and earn
    // bronze. Platinum and no medal have nothing to point to, so the line ends after the jumps.
    for (const Case& c : cases) {
        Store s;
        s.chapter = c.chapter;
        s.lvl = c.level;
        s.jumps = c.jumps;
        EXPECT_EQ(medalFor(c.chapter, c.level, c.jumps), c.medal);
        EXPECT_EQ(runLine(s, c.medal), c.line);
    }
}

TEST(Restart, RestartsAtNormalSpeedWithoutSaving) {
    auto t = TestGame::withGameRooms("lvl1");
    // Jumps and speed are moved off their starting values, so that the checks below can tell a
    // reset from no change.
    t->store().jumps = 3;
    t->world().create(kinds::restart, 304, 216);
    t->world().setSpeed(30);
    t->mouse(320, 230);
    t->press();
    t->step();
    t->release();
    t->step();
    EXPECT_FALSE(t->world().exists(kinds::restart));
    EXPECT_EQ(t->world().speed(), 60);
    EXPECT_EQ(t->store().jumps, 0);
    EXPECT_FALSE(t->saved());
}

}  // namespace
}  // namespace quillo::test
