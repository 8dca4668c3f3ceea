// The instructions pager: one picture per release, then back to the title menu.
#include <gtest/gtest.h>

#include "tests/support.hpp"

namespace quillo::test {
namespace {

void clickNext(TestGame& t) { t.click(400, 500); }

std::string picture(TestGame& t) { return t.world().sprites().get(t.one("help_o").sprite()).name; }

TEST(Instructions, EachReleaseShowsTheNextPictureAndTheSixthGoesToTheMenu) {
    auto t = TestGame::withGameRooms("menu");
    t->soundsPlayed();
    t->mouse(400, 306);
    t->press();
    t->step();
    t->release();
    t->step();
    ASSERT_EQ(t->world().room().name, "instructions");
    EXPECT_TRUE(t->soundsPlayed().empty()) << "the instructions button is silent";
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(picture(*t), "help_s");
        for (const char* next : {"tut_doublejump", "tut_sidejump", "tut_rockets", "tut_chapters", "thatsallfolks_s"}) {
            clickNext(*t);
            EXPECT_EQ(picture(*t), next);
            EXPECT_EQ(t->one("next").sprite(), t->world().sprites().find("next_s"));
        }
        clickNext(*t);
        EXPECT_EQ(t->world().room().name, "menu");
        t->world().gotoRoom("instructions");  // entered again: from the first picture
        t->step();
    }
}

TEST(Instructions, NextLightsFromAPressUntilThePointerLeaves) {
    auto t = TestGame::withGameRooms("instructions");
    t->mouse(400, 500);
    t->step();
    EXPECT_EQ(t->one("next").sprite(), t->world().sprites().find("next_s")) << "hovering alone does not light it";
    t->press();
    t->step();
    EXPECT_EQ(t->one("next").sprite(), t->world().sprites().find("next_si"));
    t->mouse(10, 10);
    t->step();
    EXPECT_EQ(t->one("next").sprite(), t->world().sprites().find("next_s"));
}

}  // namespace
}  // namespace quillo::test
