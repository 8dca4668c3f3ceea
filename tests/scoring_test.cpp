// Medals by threshold, the stored results, chapter unlocking, progress totals, the reward
// announcements and their banner.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "scoring/medals.hpp"
#include "scoring/names.hpp"
#include "scoring/progress.hpp"
#include "scoring/rewards.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {

// Follows a result from jump count to reward. The threshold table turns jumps into a medal,
// checkScore and saveScore carry it into the Store's tables, and the unlocking and progress
// queries read those tables. The Rewards fixture then compares a snapshot held by the goal with
// the Store after a change, in that order, and reads the message from the notification box. The
// last test follows the box itself frame by frame through its countdown.
TEST(Medals, FollowTheThresholdsAtTheirEdges) {
    struct Case {
        int chapter, level, jumps, medal;
    } cases[] = {
        {1, 1, 0, kPlatinum}, {1, 1, 1, kPlatinum}, {1, 1, 2, kGold},  {1, 1, 3, kSilver},
        {1, 1, 4, kBronze},   {1, 1, 9, kBronze},   {14, 5, 30, kPlatinum}, {14, 5, 31, kGold},
        {14, 5, 40, kGold},   {14, 5, 41, kSilver}, {14, 5, 50, kSilver},   {14, 5, 51, kBronze},
        {0, 1, 0, kNoMedal},  {31, 1, 0, kNoMedal}, {5, 6, 0, kNoMedal},    {5, 0, 0, kNoMedal},
    };
    // Limits are inclusive: chapter 14 level 5 has 30, 40 and 50, so 30 jumps is platinum and 31
    // is gold. Above the silver limit any count is bronze, and positions outside the table give no
    // medal.
    for (const Case& c : cases)
        EXPECT_EQ(medalFor(c.chapter, c.level, c.jumps), c.medal) << c.chapter << "/" << c.level << " " << c.jumps;
}

// The table again, read from a separate transcription, entry by entry.
TEST(Medals, TheWholeTableMatchesASecondReadingOfIt) {
    std::ifstream in(fixture("medal_thresholds.txt"));
    std::string line;
    int chapters = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        int chapter;
        char colon;
        row >> chapter >> colon;
        for (int level = 1; level <= 5; ++level) {
            int s, g, p;
            char slash1, slash2;
            // A row reads "chapter: silver/gold/platinum" five times over, with silver, the
            // largest limit, first. Reading into a char skips spaces, so spacing in the file does
            // not matter.
            row >> s >> slash1 >> g >> slash2 >> p;
            const Thresholds* t = thresholds(chapter, level);
            // Stops the test here, since the next lines read through the pointer.
            ASSERT_TRUE(t);
            EXPECT_EQ(t->silver, s) << chapter << "/" << level;
            EXPECT_EQ(t->gold, g) << chapter << "/" << level;
            EXPECT_EQ(t->platinum, p) << chapter << "/" << level;
            // Strict order leaves every medal at least one jump count of its own.
            EXPECT_TRUE(p < g && g < s) << chapter << "/" << level;
        }
        ++chapters;
    }
    // Without this count a missing or shortened fixture would pass, as the loop would simply check
    // fewer rows.
    EXPECT_EQ(chapters, 30);
}

TEST(Medals, BestMedalIsKeptAndTheChapterRises) {
    Store s;
    s.chapter = 1;
    s.lvl = 3;
    s.jumps = 2;  // gold
    // checkScore grades the run and raises the chapter's maximum, but leaves lvl and jumps alone.
    // saveScore needs both afterwards, and then moves to the next level and zeroes the count.
    EXPECT_EQ(checkScore(s), kGold);
    EXPECT_EQ(s.chmax[1], 3);
    saveScore(s);
    EXPECT_EQ(s.score[1][3], kGold);
    EXPECT_EQ(s.bestjumps[1][3], 2);
    EXPECT_EQ(s.lvl, 4);
    EXPECT_EQ(s.jumps, 0);
    // The save above moved lvl on to 4, so each replay has to set it back.
    s.lvl = 3;
    s.jumps = 7;  // bronze never lowers it, nor raises the fewest jumps
    saveScore(s);
    EXPECT_EQ(s.score[1][3], kGold);
    EXPECT_EQ(s.bestjumps[1][3], 2);
    s.lvl = 3;
    s.jumps = 0;
    saveScore(s);
    EXPECT_EQ(s.score[1][3], kPlatinum);
    EXPECT_EQ(s.bestjumps[1][3], 0);

    s.chmax[2] = 5;  // a replay of an earlier level leaves the chapter complete
    s.chapter = 2;
    s.lvl = 3;
    checkScore(s);
    EXPECT_EQ(s.chmax[2], 5);

    s.chapter = 1;  // after a chapter's last level, lvl is 6: nothing is found and nothing stored
    s.lvl = 6;
    s.jumps = 3;
    EXPECT_EQ(checkScore(s), kNoMedal);
    saveScore(s);
    EXPECT_EQ(s.lvl, 6);
    EXPECT_EQ(s.jumps, 0);
    // -1 means no win is recorded: the save at level 6 did not spill into level 5.
    EXPECT_EQ(s.bestjumps[1][5], -1);
    EXPECT_EQ(getScore(s, 1, 3), kPlatinum);
    for (auto [c, l] : {std::pair{0, 1}, {31, 1}, {5, 6}}) EXPECT_EQ(getScore(s, c, l), 0);
}

TEST(Unlocking, ChaptersOpenInGroupsOfThree) {
    Store s;
    struct Case {
        int chapter, open;
    };
    // Captures the Store by reference, so each call judges it as changed up to that point.
    auto expect = [&](std::initializer_list<Case> cases, const char* when) {
        for (const Case& c : cases) EXPECT_EQ(isChapterUnlocked(s, c.chapter), c.open) << "chapter " << c.chapter << " " << when;
    };
    expect({{1, 1}, {2, 1}, {3, 1}, {4, 0}, {6, 0}, {0, 0}, {31, 0}, {-1, 0}}, "fresh");
    // 5 + 5 + 4 = 14 wins, one short of the 15 that open the next three chapters.
    s.chmax[1] = s.chmax[2] = 5;
    s.chmax[3] = 4;
    expect({{4, 0}, {5, 0}, {6, 0}}, "with 14 wins");
    s.chmax[3] = 5;
    expect({{4, 1}, {5, 1}, {6, 1}, {7, 0}}, "with 15 wins");
    s = Store{};
    s.chmax[4] = s.chmax[5] = s.chmax[6] = 5;  // only the group just before counts
    expect({{7, 1}, {9, 1}, {4, 0}, {10, 0}}, "with only chapters 4 to 6 complete");
    s.chmax[25] = s.chmax[26] = s.chmax[27] = 5;
    expect({{28, 1}, {29, 1}, {30, 1}}, "with chapters 25 to 27 complete");
}

TEST(Progress, AchievedScoreLooksAtChapters1To28Only) {
    Store s;
    // A threshold of 0 is met by levels never played, so even a fresh Store passes it.
    EXPECT_EQ(achievedScore(s, 0), 1);
    EXPECT_EQ(achievedScore(s, 1), 0);
    for (int n = 1; n <= 28; ++n)
        for (int m = 1; m <= 5; ++m) s.score[n][m] = kGold;
    EXPECT_EQ(achievedScore(s, 3), 1) << "chapters 29 and 30 never played";
    EXPECT_EQ(achievedScore(s, 4), 0);
    // One level below gold is enough to fail the gold question, while the lower threshold of 1
    // still holds.
    s.score[17][2] = kSilver;
    EXPECT_EQ(achievedScore(s, 3), 0);
    EXPECT_EQ(achievedScore(s, 1), 1);
    // 28 x 5 = 140 levels: 139 golds at 3 and one silver at 2 make 419.
    EXPECT_EQ(scoreSum(s), 139 * 3 + 2);
}

// A goal's snapshot taken, the store changed as a win would change it, then the comparison.
class Rewards : public ::testing::Test {
protected:
    Rewards() : t({room("r", {at("goal", 700, 500)})}) {}
    void complete(int chapter) { t.store().chmax[chapter] = 5; }
    // Fills the same 28 chapters that achievedScore looks at, so one level set lower afterwards is
    // the only thing missing.
    void everyLevel(int medal) {
        for (int n = 1; n <= 28; ++n)
            for (int m = 1; m <= 5; ++m) t.store().score[n][m] = medal;
    }
    // The message the banner shows after the comparison, or "" when nothing was announced.
    std::string announced() {
        // The snapshot has to come before the change. Taken after it, both sides would be equal
        // and nothing would be announced.
        setOldVars(t.game(), t.one("goal").vars(kinds::goal));
        change();
        checkRewards(t.game(), t.one("goal").vars(kinds::goal));
        t.step();
        const BannerVars& v = t.one("notificationbox").vars(kinds::notificationbox);
        // An idle box still holds the text ".", so note decides whether there is a message to
        // report.
        return v.note == 1 ? v.message : "";
    }
    // Each test sets this before calling announced(), even when nothing changes: calling an empty
    // std::function throws.
    std::function<void()> change;
    TestGame t;
};

TEST_F(Rewards, FirstCompletionOfChapter1AnnouncesTheRedLaser) {
    change = [&] { complete(1); };
    EXPECT_EQ(announced(), "New Reward: Red Laser");
}

// Chapters 2 and 3 are complete before the snapshot, so finishing chapter 1 brings both its own
// reward and the 15th win of the group. Only one message is shown.
TEST_F(Rewards, OpeningChaptersWinsOverTheRedLaser) {
    complete(2);
    complete(3);
    change = [&] { complete(1); };
    EXPECT_EQ(announced(), "New Chapters Unlocked!");
}

// Chapter 1 is already complete in the snapshot, so the red laser is not due again.
TEST_F(Rewards, Chapter3CompletingTheGroupOpensChapters) {
    complete(1);
    complete(2);
    change = [&] { complete(3); };
    EXPECT_EQ(announced(), "New Chapters Unlocked!");
}

TEST_F(Rewards, AReplayOfACompleteChapterAnnouncesNothing) {
    complete(1);
    change = [] {};
    EXPECT_EQ(announced(), "");
}

// The one missing level keeps both the gold and the platinum goal unmet. Setting it to platinum
// meets both at once, and the higher reward is the one announced.
TEST_F(Rewards, TheLastPlatinumAnnouncesRocketModeOverDestructionMode) {
    everyLevel(kPlatinum);
    t.store().score[9][4] = kNoMedal;
    change = [&] { t.store().score[9][4] = kPlatinum; };
    EXPECT_EQ(announced(), "New Reward: Rocket Mode");
}

// Chapter 28 level 5 is the last level that counts. Raising it meets the gold goal but not the
// platinum one.
TEST_F(Rewards, TheLastSilverRaisedToGoldAnnouncesDestructionMode) {
    everyLevel(kGold);
    t.store().score[28][5] = kSilver;
    change = [&] { t.store().score[28][5] = kGold; };
    EXPECT_EQ(announced(), "New Reward: Destruction Mode");
}

TEST(Banner, ShowsFor240FramesFadingAndFollowsTheViewsLeftEdge) {
    RoomDef r = room("wide", {}, 1600, 600);
    // The view starts at x 300 in a room wider than itself, so the box expected at 310 shows an
    // offset of 10 from the view's edge, not from the room's.
    r.view = {true, {300, 0, 800, 600, 800, 600}, "", 0, 0};
    TestGame t({r});
    armBanner(t.game(), "New Reward: Red Laser");
    Entity& box = t.one("notificationbox");
    t.step();
    // A reference, so the later checks see the values as the frames change them.
    const BannerVars& v = box.vars(kinds::notificationbox);
    EXPECT_EQ(v.note, 1);
    EXPECT_EQ(v.life, 239);
    EXPECT_EQ(box.x(), 310);
    const auto& draws = t.world().draw().records();
    auto boxDraw = std::find_if(draws.begin(), draws.end(), [](const DrawRecord& d) { return d.type == DrawRecord::Type::Rect; });
    ASSERT_NE(boxDraw, draws.end());
    // Opacity is the remaining life over 240, so the first frame is already a little faded.
    EXPECT_DOUBLE_EQ(boxDraw->alpha, 239.0 / 240);
    EXPECT_DOUBLE_EQ(boxDraw->x2 - boxDraw->x, t.world().draw().textWidth("New Reward: Red Laser") + 30);
    EXPECT_EQ(boxDraw->y2 - boxDraw->y, 64);
    // 239 more frames bring life from 239 to 0 with the banner still up. It goes down on the frame
    // after that.
    t.step(239);
    EXPECT_EQ(v.note, 1);
    t.step();
    EXPECT_EQ(v.note, 0);
    EXPECT_EQ(v.message, ".");
    t.key(Key::Zero);  // shows its idle "." for another 240 frames
    t.step(2);
    EXPECT_EQ(v.note, 1);
    EXPECT_EQ(v.message, ".");
}

}  // namespace
}  // namespace quillo::test
