// The instructions pager: one picture per release, Back, the page count, then back to the title menu.
#include <gtest/gtest.h>

#include "menus/instructions.hpp"
#include "menus/names.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {

// Drives the pager with clicks at fixed spots and reads back what it shows: the page line from the
// draw records, the picture from the sprite of help_o. Six clicks on Next lead from page 1 to page
// 7, and one more leaves for the menu room. The last two tests cover the ways out to the menu and
// the lit look of the Next button.
void clickNext(TestGame& t) { t.click(500, 500); }
void clickBack(TestGame& t) { t.click(300, 500); }

// Matches by prefix: rfind from position 0 can match at the start alone, so "Page" finds "Page 3
// of 7". The first match in draw order is returned, or an empty string if there is none.
std::string textShown(TestGame& t, const std::string& start) {
    for (const DrawRecord& r : t.world().draw().records())
        if (r.type == DrawRecord::Type::Text && t.world().draw().string(r.text).rfind(start, 0) == 0)
            return t.world().draw().string(r.text);
    return "";
}

std::string picture(TestGame& t) { return t.world().sprites().get(t.one("help_o").sprite()).name; }

TEST(Instructions, EachReleaseShowsTheNextPictureAndTheSeventhGoesToTheMenu) {
    auto t = TestGame::withGameRooms("menu");
    // Empties the list of sounds, so the check below sees what came after this point.
    t->soundsPlayed();
    t->mouse(400, 306);
    t->press();
    t->step();
    t->release();
    t->step();
    ASSERT_EQ(t->world().room().name, "instructions");
    EXPECT_TRUE(t->soundsPlayed().empty()) << "the instructions button is silent";
    // The second round proves that entering the room again resets the page.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(picture(*t), "help_s");
        t->step();
        EXPECT_EQ(textShown(*t, "Page"), "Page 1 of 7");
        for (const char* next :
             {"tut_doublejump", "tut_sidejump", "tut_rockets", "tut_chapters", "tut_hazards", "thatsallfolks_s"}) {
            clickNext(*t);
            EXPECT_EQ(picture(*t), next);
            EXPECT_EQ(t->one("next").sprite(), t->world().sprites().find(sprites::next_s.str()));
        }
        clickNext(*t);
        EXPECT_EQ(t->world().room().name, "menu");
        t->world().gotoRoom("instructions");  // entered again: from the first picture
        t->step();
    }
}

TEST(Instructions, BackStepsOnePageBackAndDoesNothingOnTheFirst) {
    auto t = TestGame::withGameRooms("instructions");
    // The page is already 0 here, so Back must leave it there and not go to -1.
    clickBack(*t);
    EXPECT_EQ(picture(*t), "help_s");
    EXPECT_EQ(t->one("next").vars(kinds::next).page, 0);
    // Two clicks bring the page index to 2, which is shown as 3 because the line counts from 1.
    clickNext(*t);
    clickNext(*t);
    EXPECT_EQ(textShown(*t, "Page"), "Page 3 of 7");
    clickBack(*t);
    EXPECT_EQ(picture(*t), "tut_doublejump");
    EXPECT_EQ(textShown(*t, "Page"), "Page 2 of 7");
    EXPECT_EQ(t->world().room().name, "instructions");
}

// The title banner's rules hold on every screen that holds it: Backspace goes back to the title
// menu, and the level select still restores its chapter.
TEST(Instructions, BackspaceAndTheMenuButtonLeaveForTheTitleMenu) {
    for (const char* room : {"instructions", "options_room", "creditsRoom", "creditsRoom_ios", "chapterlist",
                             "normalmode", "normalmode_ios"}) {
        auto t = TestGame::withGameRooms(room);
        t->step();
        t->key(Key::Backspace);
        t->step();
        EXPECT_EQ(t->world().room().name, "menu") << room;
    }
    auto t = TestGame::withGameRooms("instructions");
    t->click(116, 560);
    EXPECT_EQ(t->world().room().name, "menu");
    EXPECT_TRUE(t->saved()) << "the Menu button saves";
}

TEST(Instructions, NextLightsFromAPressUntilThePointerLeaves) {
    auto t = TestGame::withGameRooms("instructions");
    t->mouse(500, 500);
    t->step();
    EXPECT_EQ(t->one("next").sprite(), t->world().sprites().find(sprites::next_s.str())) << "hovering alone does not light it";
    t->press();
    t->step();
    EXPECT_EQ(t->one("next").sprite(), t->world().sprites().find(sprites::next_si.str()));
    // The button is still held down here, so leaving it is enough to put the light out.
    t->mouse(10, 10);
    t->step();
    EXPECT_EQ(t->one("next").sprite(), t->world().sprites().find(sprites::next_s.str()));
}

}  // namespace
}  // namespace quillo::test
