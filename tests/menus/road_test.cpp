// The whole road of a new player through the screens: splash, title, level select, the five
// levels of chapter 1 with Next, the reward banner, the rewards screen and the credits.
#include <gtest/gtest.h>


#include "scoring/names.hpp"
#include "scoring/rewards.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {


void win(TestGame& t, const std::string& proof) {
    t.play(proof);
    ASSERT_TRUE(t.world().exists(kinds::youwin)) << t.world().room().name;
}

bool textShown(TestGame& t, const std::string& text) {
    for (const DrawRecord& r : t.world().draw().records())
        if (r.type == DrawRecord::Type::Text && t.world().draw().string(r.text) == text) return true;
    return false;
}

TEST(Road, AFreshGameThroughChapterOneToTheRedLaserAndTheCredits) {
    for (OsKind os : {OsKind::Other, OsKind::Ios}) {
        const std::string suffix = os == OsKind::Ios ? "_ios" : "";
        GameOptions options;
        options.os = os;
        auto t = TestGame::withGameRooms("", options);
        if (os != OsKind::Ios) t->step(60);  // the splash
        ASSERT_EQ(t->world().room().name, "menu" + suffix);
        t->click(400, 250);  // Play
        ASSERT_EQ(t->world().room().name, "normalmode" + suffix);
        t->step(2);
        t->click(190, 213);  // Level 1
        const char* rooms[] = {"lvl1", "thingsjump", "dbljump", "oneplatform", "twoplatform"};
        for (int level = 1; level <= 5; ++level) {
            ASSERT_EQ(t->world().room().name, rooms[level - 1]);
            win(*t, proofFor(rooms[level - 1]));
            const Entity& next = t->one("advance");  // on the touch layout the panel stands in the view
            t->click(next.x() + 96, next.y() + 20);
        }
        EXPECT_EQ(t->world().room().name, "normalmode" + suffix);
        t->step(10);
        EXPECT_EQ(t->one("notificationbox").vars(kinds::notificationbox).message, "New Reward: Red Laser");
        t->step(2);
        EXPECT_EQ(t->store().chmax[1], 5);
        t->click(684, 560);  // Menu
        ASSERT_EQ(t->world().room().name, "menu" + suffix);
        t->click(400, 444);  // the trophy
        ASSERT_EQ(t->world().room().name, "options_room");
        t->step();
        EXPECT_TRUE(textShown(*t, "Red Laser"));
        t->click(116, 560);  // Menu
        t->click(400, 362);  // Credits
        EXPECT_EQ(t->world().room().name, "creditsRoom" + suffix);
        t->step(20);
        EXPECT_TRUE(textShown(*t, "by QuilloGames"));
    }
}

}  // namespace
}  // namespace quillo::test
