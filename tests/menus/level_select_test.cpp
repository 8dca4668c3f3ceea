// The level select: which buttons open, their medals, the arrows and their bounds, slots
// without a room, and the locked notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "menus/level_select.hpp"
#include "menus/names.hpp"
#include "state/save_file.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {

// Level buttons as they stand in the room: top left corners, 140 x 26.
constexpr double kButtonX[] = {0, 120, 330, 540, 225, 435};
// Index 0 is a filler, so a level number from 1 to 5 indexes both arrays directly: level 4 stands
// at (225, 320).
constexpr double kButtonY[] = {0, 200, 200, 200, 320, 320};
// These two place the medal for lookOf. For level 1 it is expected at x 120 + 67 - 24 = 163 and y
// 200 + 56 + 2 = 258.
constexpr double kButtonW = 134, kButtonH = 56;
constexpr double kLeftX = 242, kRightX = 558, kArrowY = 87;


// The level select entered with `lastchapter` as the chapter to restore, two frames on.
std::unique_ptr<TestGame> select(int lastchapter, const std::function<void(Store&)>& progress = {}) {
    auto t = TestGame::withGameRooms("normalmode");
    t->store().lastchapter = lastchapter;
    // Progress goes into the store before the first step, so the frames below already run with it.
    if (progress) progress(t->store());
    // The draw records hold the last frame, so after two steps the tests look at the second one.
    t->step(2);
    // Drops the sounds made so far, which lets the tests compare whole lists of sounds.
    t->soundsPlayed();
    return t;
}


// The offsets turn a corner into a point inside the button: level 1 is clicked at (190, 213).
void clickLevel(TestGame& t, int level) { t.click(kButtonX[level] + 70, kButtonY[level] + 13); }

// What each level button drew in the last frame: "open", "locked" or "none", and the medal icon.
struct Look {
    std::string face, medal;
};

// Finds a button by the place of its sprites and not by its entity. At the corner, a sprite other
// than the locked one counts as open, and if several match, the last one drawn decides.
Look lookOf(TestGame& t, int level) {
    Look look{"none", ""};
    for (const DrawRecord& r : t.world().draw().records()) {
        if (r.type != DrawRecord::Type::Sprite) continue;
        const std::string name = t.world().sprites().get(r.sprite).name;
        // The comparison is exact, so a button drawn away from its corner, as during a shake,
        // reads as "none".
        if (r.x == kButtonX[level] && r.y == kButtonY[level])
            look.face = name == "lvlselectnewlocked_s" ? "locked" : "open";
        if (r.x == kButtonX[level] + kButtonW / 2 - 24 && r.y == kButtonY[level] + kButtonH + 2) look.medal = name;
    }
    return look;
}

// Compares the whole text, so "Level 1" does not match a longer line that starts the same way.
bool textShown(TestGame& t, const std::string& text) {
    for (const DrawRecord& r : t.world().draw().records())
        if (r.type == DrawRecord::Type::Text && t.world().draw().string(r.text) == text) return true;
    return false;
}

TEST(LevelSelect, AFreshSaveOpensOnlyLevelOneOfChapterOne) {
    auto t = select(1);
    EXPECT_EQ(t->store().chapter, 1);
    EXPECT_EQ(lookOf(*t, 1).face, "open");
    EXPECT_EQ(lookOf(*t, 1).medal, "nomedal_s");
    for (int level = 2; level <= 5; ++level) EXPECT_EQ(lookOf(*t, level).face, "locked") << level;
    EXPECT_TRUE(textShown(*t, "Level 1"));
    EXPECT_FALSE(textShown(*t, "Locked: Beat More Levels"));
    clickLevel(*t, 1);
    EXPECT_EQ(t->world().room().name, "lvl1");
    EXPECT_EQ(t->store().lvl, 1);
    EXPECT_EQ(t->soundsPlayed(), std::vector<std::string>{"menuclick_sfx"});
}

TEST(LevelSelect, WinsOpenTheNextLevelsAndTheirMedalsShowFromTheSecondFrame) {
    auto t = select(2, [](Store& s) {
        // Three wins open levels 1 to 4 and leave 5 locked. The scores 4, 1 and 2 stand for
        // platinum, bronze and silver, and level 4 has no score yet.
        s.chmax[2] = 3;
        s.score[2][1] = 4;
        s.score[2][2] = 1;
        s.score[2][3] = 2;
    });
    // The empty first entry lets the level number serve as the index.
    const Look expected[] = {{}, {"open", "plat_small"}, {"open", "bronze_small"}, {"open", "silver_small"},
                             {"open", "nomedal_s"}, {"locked", ""}};
    for (int level = 1; level <= 5; ++level) {
        EXPECT_EQ(lookOf(*t, level).face, expected[level].face) << level;
        EXPECT_EQ(lookOf(*t, level).medal, expected[level].medal) << level;
    }
    EXPECT_TRUE(textShown(*t, "Level 4"));
    // The closed level is clicked first, because the click on level 4 leaves the room and ends
    // what can be tried here.
    clickLevel(*t, 5);
    EXPECT_EQ(t->world().room().name, "normalmode") << "level 5 is closed";
    clickLevel(*t, 4);
    EXPECT_EQ(t->store().lvl, 4);
    EXPECT_NE(t->world().room().name, "normalmode");
}

TEST(LevelSelect, ArrowsStepTheChapterWithinTheirBoundsAndAlwaysRefreshAndSave) {
    struct Case {
        int from;
        double x;
        Button button;
        int to;
    };
    // Chapter 5 steps both ways, once with the right mouse button. Chapter 1 holds at the left,
    // and 28 holds at the right although 29 goes on to 30.
    for (const Case& c : {Case{5, kRightX, Button::Left, 6}, Case{5, kLeftX, Button::Right, 4},
                          Case{28, kRightX, Button::Left, 28}, Case{1, kLeftX, Button::Left, 1},
                          Case{29, kRightX, Button::Left, 30}}) {
        // The medal is put in the chapter the arrow should end on, so the first button can show it
        // once that chapter is current.
        auto t = select(c.from, [&](Store& s) { s.score[c.to][1] = 3; });
        t->store().lastchapter = 0;  // shows whether the arrow copied the chapter
        t->click(c.x, kArrowY, c.button);
        t->step();
        EXPECT_EQ(t->store().chapter, c.to) << c.from;
        // At a bound nothing is copied and the 0 set above stays: from 28 it is still 0, from 5 it
        // becomes 6.
        EXPECT_EQ(t->store().lastchapter, c.to == c.from ? 0 : c.to) << c.from;
        EXPECT_EQ(t->one("lvl_one").vars(kinds::lvl_one).medal, 3) << "refreshed, " << c.from;
        EXPECT_EQ(t->soundsPlayed(), std::vector<std::string>{"menuclick_sfx"});
        // A separate store is filled from the save folder. The score was set in memory alone, so
        // finding it here proves that the arrow wrote the file.
        Store onDisk;
        loadStore(onDisk, t->saveDir());
        EXPECT_EQ(onDisk.score[c.to][1], 3) << "saved, " << c.from;
    }
}

TEST(LevelSelect, ALockedButtonShakesWithAMutedClickAndStartsNothing) {
    auto t = select(1);
    clickLevel(*t, 3);
    EXPECT_EQ(t->world().room().name, "normalmode");
    EXPECT_EQ(t->soundsPlayed(), std::vector<std::string>{"lockedclick_sfx"});
    std::vector<double> xs;
    // Collects the x of the locked sprite in each frame. The margin of 10 lets the shaken button
    // through but keeps out its neighbours, which stand 210 away.
    for (int i = 0; i < 14; ++i) {
        t->step();
        for (const DrawRecord& r : t->world().draw().records())
            if (r.type == DrawRecord::Type::Sprite && r.y == kButtonY[3] && std::abs(r.x - kButtonX[3]) < 10 &&
                t->world().sprites().get(r.sprite).name == "lvlselectnewlocked_s")
                xs.push_back(r.x);
    }
    // One record per frame: the button is neither missing nor drawn twice while it shakes.
    ASSERT_EQ(xs.size(), 14u);
    EXPECT_NE(*std::min_element(xs.begin(), xs.end()), *std::max_element(xs.begin(), xs.end())) << "it shakes";
    EXPECT_EQ(xs.back(), kButtonX[3]) << "and comes to rest";
}

TEST(LevelSelect, AWonLevelShowsItsBestJumps) {
    auto t = select(1, [](Store& s) {
        s.chmax[1] = 2;
        // The values 3 and 1 cover both the plural and the singular form of the line.
        s.bestjumps[1][1] = 3;
        s.bestjumps[1][2] = 1;
    });
    EXPECT_TRUE(textShown(*t, "Best: 3 jumps"));
    EXPECT_TRUE(textShown(*t, "Best: 1 jump"));
    // Asks the function directly, since an empty line leaves no text to look for on the screen.
    EXPECT_EQ(bestJumpsLine(t->store(), 1, 3), "") << "never won";
}

TEST(LevelSelect, SlotsWithoutARoomStartNothing) {
    // Chapter 29 opens once chapters 25 to 27 have 15 wins between them, but holds no level.
    auto t = select(29, [](Store& s) { s.chmax[25] = s.chmax[26] = s.chmax[27] = 5; });
    EXPECT_EQ(lookOf(*t, 1).face, "open");
    EXPECT_EQ(lookOf(*t, 2).face, "locked");
    // The button looks open and clicks like an open one, yet the room must stay the same.
    clickLevel(*t, 1);
    EXPECT_EQ(t->world().room().name, "normalmode");
    EXPECT_EQ(t->soundsPlayed(), std::vector<std::string>{"menuclick_sfx"});

    // One win in chapter 30 opens its level 2, which has no room, while level 1 does have one.
    t = select(30, [](Store& s) {
        s.chmax[25] = s.chmax[26] = s.chmax[27] = 5;
        s.chmax[30] = 1;
    });
    EXPECT_EQ(lookOf(*t, 2).face, "open");
    EXPECT_EQ(lookOf(*t, 2).medal, "nomedal_s");
    clickLevel(*t, 2);
    EXPECT_EQ(t->world().room().name, "normalmode");
    // Here the click sound is followed by a bounce, unlike level 1 of chapter 29 above, which
    // gives the click alone.
    EXPECT_EQ(t->soundsPlayed(), (std::vector<std::string>{"menuclick_sfx", "bounce_sfx"}));
    clickLevel(*t, 1);
    EXPECT_EQ(t->world().room().name, "zzz30_1");
}

TEST(LevelSelect, ALockedChapterShowsTheLockedLookAndTheNotice) {
    // Both chapters are locked on a fresh save, but they differ in layout: 4 draws its second
    // button locked, 31 does not draw it.
    for (int chapter : {4, 31}) {
        auto t = select(chapter);
        EXPECT_EQ(lookOf(*t, 1).face, "locked") << chapter;
        EXPECT_EQ(lookOf(*t, 1).medal, "") << chapter;
        EXPECT_EQ(lookOf(*t, 2).face, chapter == 31 ? "none" : "locked") << chapter;
        EXPECT_TRUE(textShown(*t, "Locked: Beat More Levels")) << chapter;
        clickLevel(*t, 1);
        EXPECT_EQ(t->world().room().name, "normalmode") << chapter;
    }
}

TEST(LevelSelect, WithNoChapterChosenOnlyAnEmptyMedalSlotAndTheZeroShow) {
    auto t = select(0);
    EXPECT_EQ(lookOf(*t, 1).face, "locked") << "chapter 0 is not open";
    t->one("lvl_one").vars(kinds::lvl_one).unlocked = 1;  // as in the first frame, before any refresh
    // With the flag forced on and the chapter still 0, the button loses its locked face and keeps
    // just the empty medal slot.
    t->step();
    EXPECT_EQ(lookOf(*t, 1).face, "none");
    EXPECT_EQ(lookOf(*t, 1).medal, "nomedal_s");
    for (int level = 2; level <= 5; ++level) EXPECT_EQ(lookOf(*t, level).face, "none") << level;
    EXPECT_TRUE(textShown(*t, "0"));
    EXPECT_TRUE(textShown(*t, "Locked: Beat More Levels"));
}

TEST(LevelSelect, TheChapterNumberStandsByItsWidth) {
    // One number has a single digit and one has two: 7 is drawn 30 to the left of the plate's x,
    // 12 is drawn 65 to the left.
    for (int chapter : {7, 12}) {
        auto t = select(chapter);
        const Entity& plate = t->one("MainChapter");
        bool found = false;
        for (const DrawRecord& r : t->world().draw().records())
            if (r.type == DrawRecord::Type::Text && t->world().draw().string(r.text) == std::to_string(chapter))
                found = r.x == plate.x() - (chapter < 10 ? 30 : 65) && r.y == plate.y() - 60 &&
                        t->world().draw().string(r.font) == "gothic_large";
        EXPECT_TRUE(found) << chapter;
    }
}

}  // namespace
}  // namespace quillo::test
