// The chapter list: rows and their locks, medal icons, choosing a row and the pages.
#include <gtest/gtest.h>

#include "menus/names.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {

// The top of a chapter's row. Ten rows fill a page, so the height repeats: chapter 1 gives 40,
// chapter 10 gives 490 and chapter 11 is back at 40.
double rowY(int chapter) { return 40 + 50 * ((chapter - 1) % 10); }

// Opens the list on a store that progress has filled. It must run before the room is entered,
// since the rows take their locks and medals from the store then; the last step draws the frame
// the helpers below read.
std::unique_ptr<TestGame> list(const std::function<void(Store&)>& progress = {}) {
    auto t = TestGame::withGameRooms("menu");
    if (progress) progress(t->store());
    t->world().gotoRoom("chapterlist");
    t->world().applyRoomChange();
    t->step();
    return t;
}

// The text drawn exactly at (x, y), or an empty string if none starts there. Open rows write at x
// 25 and locked ones at x 60, so an empty result at 25 also tells that a row is locked.
std::string textAt(TestGame& t, double x, double y) {
    for (const DrawRecord& r : t.world().draw().records())
        if (r.type == DrawRecord::Type::Text && r.x == x && r.y == y) return t.world().draw().string(r.text);
    return "";
}

// Where a text stands centred: its middle across, and its top.
std::pair<double, double> centredAt(TestGame& t, const std::string& text) {
    for (const DrawRecord& r : t.world().draw().records())
        if (r.type == DrawRecord::Type::Text && t.world().draw().string(r.text) == text)
            return {r.x + t.world().draw().textWidth(text) / 2, r.y};
    // Stands for a text that was not drawn; the tests check the first number for -1.
    return {-1, -1};
}

// A whole click at one place, with a frame after the press and another after the release, so the
// game sees the two apart.
void release(TestGame& t, double x, double y) {
    t.mouse(x, y);
    t.press();
    t.step();
    t.release();
    t.step();
}

TEST(ChapterList, AFreshSaveShowsThreeOpenRowsThenLockedOnesEachWithEmptyMedals) {
    auto t = list();
    EXPECT_EQ(textAt(*t, 25, rowY(1) + 5), "Chapter 1: Learning To Jump");
    EXPECT_EQ(textAt(*t, 25, rowY(3) + 5), "Chapter 3: Is That Block Red?");
    for (int n = 4; n <= 10; ++n) EXPECT_EQ(textAt(*t, 60, rowY(n) + 5), "Chapter " + std::to_string(n) + ": Locked");
    // Ten rows of five levels, none of them won.
    EXPECT_EQ(t->world().count(kinds::nomedal), 50);
    for (int n = 11; n <= 30; ++n) EXPECT_FALSE(t->world().exists(KindName("ch" + std::to_string(n) + "_levels"))) << n;
    EXPECT_EQ(centredAt(*t, "Previous").first, -1) << "no Previous Page on page 1";
    EXPECT_EQ(centredAt(*t, "Next Page"), std::make_pair(716.0 + 32, 548.0 + 7.5)) << "centred on its button";
}

TEST(ChapterList, MedalIconsFollowTheStoredMedals) {
    // The index is the level, so entry 0 is unused. Levels 1 to 4 hold the medals 1 to 4, and
    // level 5 holds a 7, which matches no icon.
    auto t = list([](Store& s) { s.score[2] = {0, 1, 2, 3, 4, 7}; });
    const KindName icons[] = {kinds::bronze, kinds::silver, kinds::gold, kinds::plat};
    for (int level = 1; level <= 4; ++level) {
        // Icons stand 32 apart from x 640, and the 10 added reaches inside one: level 3 of chapter
        // 2 is looked up at (714, 100).
        Entity* icon = t->world().collisionPoint(640 + 32 * (level - 1) + 10, rowY(2) + 10,
                                                 t->world().kinds().set({icons[level - 1]}), nullptr);
        EXPECT_NE(icon, nullptr) << level;
    }
    EXPECT_EQ(t->world().count(kinds::nomedal), 45) << "rows 1 and 3 to 10; 7 leaves a gap";
}

TEST(ChapterList, FifteenWinsInAGroupOpenTheNextThreeRows) {
    for (int wins : {14, 15}) {
        auto t = list([&](Store& s) {
            s.chmax[1] = 5;
            s.chmax[2] = 5;
            // Chapters 1 and 2 give ten wins and chapter 3 the rest, 4 or 5, so the two runs fall
            // on either side of the limit.
            s.chmax[3] = wins - 10;
        });
        const bool open = wins == 15;
        EXPECT_EQ(textAt(*t, 25, rowY(4) + 5), open ? "Chapter 4: Lessons Learned" : "") << wins;
        EXPECT_EQ(textAt(*t, 25, rowY(6) + 5), open ? "Chapter 6: Things That Kill" : "") << wins;
        EXPECT_EQ(textAt(*t, 60, rowY(7) + 5), "Chapter 7: Locked") << wins;
    }
}

TEST(ChapterList, PageThreeHidesNextPageAndItsLastRowsFollowChapters25To27) {
    auto t = list([](Store& s) {
        s.page = 3;
        s.chmax[25] = s.chmax[26] = s.chmax[27] = 5;
    });
    EXPECT_EQ(textAt(*t, 25, rowY(28) + 5), "Chapter 28: Thank You");
    EXPECT_EQ(textAt(*t, 25, rowY(30) + 5), "Chapter 30: Backer's Delight");
    // Fifteen wins open the group right after them and no other, so this row stays locked while
    // later ones are open.
    EXPECT_EQ(textAt(*t, 60, rowY(21) + 5), "Chapter 21: Locked");
    EXPECT_EQ(centredAt(*t, "Next Page").first, -1);
    // A click where Next Page stands on the other pages; it must not lead past the last page.
    release(*t, 740, 560);
    EXPECT_EQ(t->store().page, 3);
    // This label takes two lines, 12 apart, whose middle is the 7.5 at which the single line of
    // Next Page stands.
    EXPECT_EQ(centredAt(*t, "Previous"), std::make_pair(20.0 + 32, 548.0 + 1.5));
    EXPECT_EQ(centredAt(*t, "Page"), std::make_pair(20.0 + 32, 548.0 + 13.5));
    for (const KindName& kind : {kinds::nomedal, kinds::bronze, kinds::silver, kinds::gold, kinds::plat})
        for (const Entity* icon : t->world().all(kind))
            EXPECT_TRUE(icon->y() != rowY(29) && (icon->y() != rowY(30) || icon->x() == 640))
                << "medal slots only where a level exists";
    // Chapters 21 to 28 have five levels each, 29 has none and 30 has one, which makes 41 slots.
    EXPECT_EQ(t->world().count(kinds::nomedal), 8 * 5 + 1);
}

TEST(ChapterList, SlidingOffAnOpenRowChoosesNothingAndAReleaseChoosesItWithoutLeaving) {
    auto t = list([](Store& s) {
        // Chapters 1 to 3 open rows 4 to 6, and 4 to 6 open rows 7 to 9, so row 10 is the first
        // locked one.
        for (int ch = 1; ch <= 6; ++ch) s.chmax[static_cast<size_t>(ch)] = 5;
    });
    t->soundsPlayed();
    t->mouse(300, rowY(2) + 10);
    t->press();
    t->step();
    EXPECT_EQ(t->one("ch2_levels").sprite(), t->world().sprites().find(sprites::levelselect_si.str()));
    // Above the first row, which begins at y 40, so the release falls on no row at all.
    t->mouse(300, 5);
    t->step();
    t->release();
    t->step();
    EXPECT_EQ(t->one("ch2_levels").sprite(), t->world().sprites().find(sprites::levelselect_s.str()));
    EXPECT_EQ(t->store().chapter, 0);
    EXPECT_EQ(t->store().lvl, 0);
    release(*t, 300, rowY(7) + 10);
    EXPECT_EQ(t->store().chapter, 7);
    EXPECT_EQ(t->store().lvl, 1);
    EXPECT_EQ(t->world().room().name, "chapterlist");
    release(*t, 300, rowY(10) + 10);
    EXPECT_EQ(t->store().chapter, 7) << "row 10 is locked";
    EXPECT_TRUE(t->soundsPlayed().empty());
}

TEST(ChapterList, ThePageOutlivesTheRoomButNotTheGame) {
    auto t = list();
    release(*t, 740, 560);
    EXPECT_EQ(t->store().page, 2);
    EXPECT_TRUE(t->world().exists(KindName("ch11_levels")));
    EXPECT_FALSE(t->world().exists(KindName("ch1_levels")));
    // Leaving and coming back builds the rows anew from the stored page, so chapter 20 shows that
    // page 2 was kept.
    t->world().gotoRoom("menu");
    t->step();
    t->world().gotoRoom("chapterlist");
    t->step();
    EXPECT_TRUE(t->world().exists(KindName("ch20_levels")));
    t->world().restartGame();
    t->step();
    EXPECT_EQ(t->store().page, 1);
}

TEST(ChapterList, TheLevelSelectLeadsToTheList) {
    auto t = TestGame::withGameRooms("normalmode");
    release(*t, 400, 560);
    EXPECT_EQ(t->world().room().name, "chapterlist");
}

}  // namespace
}  // namespace quillo::test
