// The game played with a gamepad alone, and the other input the game turns into its own: the
// window's focus and the keys R and M.
#include <gtest/gtest.h>

#include <cmath>

#include "menus/names.hpp"
#include "player/names.hpp"
#include "scoring/level_won.hpp"
#include "scoring/names.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {

// Steers the pointer onto (x, y) with the left stick, as a careful player does: pushed fully
// while far, and in one small push at the slowest speed for the last stretch.
void padPointAt(TestGame& t, double x, double y) {
    for (int tries = 0; tries < 400; ++tries) {
        const double dx = x - t.world().pointerX(), dy = y - t.world().pointerY();
        const double d = std::hypot(dx, dy);
        if (d < 1e-9) break;
        if (d > 12) {
            t.pad(PadEvent::stickAt(Stick::Left, dx / d, dy / d));
            t.step();
            continue;
        }
        t.pad(PadEvent::stickAt(Stick::Left, 0, 0));  // let go, so the next push starts slow
        t.step();
        // A push held for one frame moves amount * (2 + 10 / 40) units; amount is past the 0.2 dead zone.
        const double amount = d / 2.25, reach = 0.2 + 0.8 * amount;
        t.pad(PadEvent::stickAt(Stick::Left, dx / d * reach, dy / d * reach));
        t.step();
    }
    t.pad(PadEvent::stickAt(Stick::Left, 0, 0));
    t.step();
    ASSERT_NEAR(t.world().pointerX(), x, 1e-6);
    ASSERT_NEAR(t.world().pointerY(), y, 1e-6);
}

void padTap(TestGame& t, PadButton b) {
    t.pad(PadEvent::press(b));
    t.step();
    t.pad(PadEvent::release(b));
    t.step();
}

void padClick(TestGame& t, double x, double y) {
    padPointAt(t, x, y);
    padTap(t, PadButton::A);
}

bool drawn(TestGame& t, const std::string& sprite) {
    const std::vector<std::string> names = t.spritesDrawn();
    return std::find(names.begin(), names.end(), sprite) != names.end();
}

TEST(Gamepad, PlaysFromTheSplashThroughTheMenusToTheFirstLevelWonAndOn) {
    auto t = TestGame::withGameRooms("");
    padTap(*t, PadButton::A);  // skips the splash
    ASSERT_EQ(t->world().room().name, "menu");
    EXPECT_TRUE(drawn(*t, "padcursor_s"));
    padClick(*t, 740, 540);  // the settings gear
    ASSERT_TRUE(t->world().exists(kinds::settings));
    padClick(*t, 240 + 190, 100 + 138);  // effects down
    EXPECT_EQ(t->game().settings.effectsVolume, 90);
    padTap(*t, PadButton::B);  // closes the card, and only the card
    EXPECT_FALSE(t->world().exists(kinds::settings));
    EXPECT_EQ(t->world().room().name, "menu");
    padClick(*t, 400, 250);  // Play
    ASSERT_EQ(t->world().room().name, "normalmode");
    padClick(*t, 190, 213);  // Level 1
    ASSERT_EQ(t->world().room().name, "lvl1");
    // The proof's four jumps, aimed with the stick and made with A held and let go.
    const double aims[][2] = {{300, 225}, {225, 450}, {370, 400}, {500, 300}};
    t->step(40);
    for (const auto& aim : aims) {
        padPointAt(*t, aim[0], aim[1]);
        t->pad(PadEvent::press(PadButton::A));
        t->step();
        t->pad(PadEvent::release(PadButton::A));
        t->step(90);
    }
    ASSERT_TRUE(t->world().exists(kinds::youwin));
    EXPECT_EQ(t->store().jumps, 4);
    const int medal = t->one("youwin").vars(kinds::youwin).yourmedal;
    EXPECT_GT(medal, 0);
    padClick(*t, 400, 332);  // Next
    EXPECT_EQ(t->world().room().name, "thingsjump");
    EXPECT_EQ(t->store().score[1][1], medal);  // stored by Next
}

TEST(Gamepad, TheCursorShowsWhileThePadIsUsedAndGoesWhenTheMouseMoves) {
    auto t = TestGame::withGameRooms("menu");
    t->step();
    EXPECT_FALSE(drawn(*t, "padcursor_s"));
    t->pad(PadEvent::stickAt(Stick::Left, 1, 0));
    t->step();
    EXPECT_TRUE(drawn(*t, "padcursor_s"));
    t->mouse(10, 10);
    t->step();
    EXPECT_FALSE(drawn(*t, "padcursor_s"));
    EXPECT_FALSE(t->game().controls.padInUse());
}

TEST(Gamepad, TheLeftStickSpeedsUpWhileHeldAndStaysInTheView) {
    auto t = TestGame::withGameRooms("menu");
    t->mouse(100, 100);
    t->step();
    t->pad(PadEvent::stickAt(Stick::Left, 0.1, 0.1));  // inside the dead zone: still
    t->step();
    EXPECT_EQ(t->world().pointerX(), 100);
    t->pad(PadEvent::stickAt(Stick::Left, 1, 0));
    std::vector<double> steps;
    for (int i = 0; i < 100; ++i) {
        const double before = t->world().pointerX();
        t->step();
        steps.push_back(t->world().pointerX() - before);
    }
    EXPECT_NEAR(steps[0], 2.25, 1e-9);
    EXPECT_LT(steps[0], steps[20]);
    EXPECT_NEAR(steps[45], 12, 1e-9);  // full speed after 40 frames held
    EXPECT_EQ(t->world().pointerX(), 799);  // held at the view's right edge
}

TEST(Gamepad, TheRightStickAimsAroundTheBodyAndInShootModeAroundTheHead) {
    auto t = TestGame::withGameRooms("lvl1");
    t->step(40);
    const Entity& body = t->one("legs");
    t->pad(PadEvent::stickAt(Stick::Right, 0.6, -0.8));  // fully pushed, up and to the right
    t->step();
    EXPECT_NEAR(t->world().pointerX(), body.x() + 0.6 * 160, 1e-9);
    EXPECT_NEAR(t->world().pointerY(), body.y() - 0.8 * 160, 1e-9);
    t->pad(PadEvent::stickAt(Stick::Right, 0, 0));  // let go: the pointer stays
    t->step();
    EXPECT_NEAR(t->world().pointerX(), body.x() + 96, 1e-9);

    t->store().shootmode = 1;  // shots leave from the head
    const Entity& head = t->one("head");
    t->pad(PadEvent::stickAt(Stick::Right, -1, 0));
    t->step();
    EXPECT_NEAR(t->world().pointerX(), head.x() - 160, 1e-9);
    EXPECT_NEAR(t->world().pointerY(), head.y(), 1e-9);
}

TEST(Gamepad, BIsBackspaceStartPausesOnlyInALevelAndTheShouldersSwitchModes) {
    auto t = TestGame::withGameRooms("menu");
    padTap(*t, PadButton::Start);
    EXPECT_FALSE(t->world().ended());
    padClick(*t, 400, 306);  // How to play
    ASSERT_EQ(t->world().room().name, "instructions");

    auto level = TestGame::withGameRooms("lvl1");
    level->step(5);
    padTap(*level, PadButton::Start);
    EXPECT_TRUE(level->world().exists(kinds::yousure));
    auto other = TestGame::withGameRooms("lvl1");
    other->step(5);
    padTap(*other, PadButton::B);
    EXPECT_TRUE(other->world().exists(kinds::yousure));

    other->soundsPlayed();
    for (PadButton shoulder : {PadButton::RightShoulder, PadButton::LeftShoulder}) {
        const int before = other->store().shootmode;
        padTap(*other, shoulder);
        EXPECT_EQ(other->store().shootmode, 1 - before);
    }
    EXPECT_EQ(other->soundsPlayed(), (std::vector<std::string>{"menuclick_sfx", "menuclick_sfx"}));
}

TEST(Focus, LosingItInALevelPausesTheMusicAndOpensTheDialogUnlessWonOrOpen) {
    auto t = TestGame::withGameRooms("lvl1");
    auto& audio = static_cast<HeadlessAudio&>(t->world().sound().device());
    t->step(5);
    t->focus(false);
    t->step();
    EXPECT_EQ(t->world().count(kinds::yousure), 1);
    EXPECT_TRUE(audio.musicPaused());
    t->focus(false);  // with the dialog open: still one
    t->step();
    EXPECT_EQ(t->world().count(kinds::yousure), 1);
    t->focus(true);
    t->step();
    EXPECT_FALSE(audio.musicPaused());

    auto won = TestGame::withGameRooms("lvl1");
    won->play("lvl1.txt");
    ASSERT_TRUE(won->world().exists(kinds::youwin));
    won->focus(false);
    won->step();
    EXPECT_FALSE(won->world().exists(kinds::yousure));

    auto menu = TestGame::withGameRooms("menu");
    menu->focus(false);
    menu->step();
    EXPECT_EQ(menu->world().room().name, "menu");
    EXPECT_FALSE(static_cast<HeadlessAudio&>(menu->world().sound().device()).musicPaused());
}

TEST(Keys, RRestartsTheLevelAsRestartDoesButNotOnceItIsWon) {
    auto t = TestGame::withGameRooms("lvl1");
    t->step(40);
    t->mouse(300, 225);
    t->press();
    t->step();
    t->release();
    t->step(30);
    ASSERT_EQ(t->store().jumps, 1);
    t->world().setSpeed(30);
    const double startX = [&] {
        auto fresh = TestGame::withGameRooms("lvl1");
        return fresh->one("legs").x();
    }();
    t->soundsPlayed();
    t->key(Key::R);
    t->step();
    EXPECT_EQ(t->store().jumps, 0);
    EXPECT_EQ(t->world().speed(), 60);
    EXPECT_EQ(t->one("legs").x(), startX);
    EXPECT_TRUE(t->soundsPlayed().empty());  // a key, not a button: no click

    auto won = TestGame::withGameRooms("lvl1");
    won->play("lvl1.txt");
    ASSERT_TRUE(won->world().exists(kinds::youwin));
    won->key(Key::R);
    won->step();
    EXPECT_TRUE(won->world().exists(kinds::youwin));
}

TEST(Keys, MMutesEverythingAndUnmutesToTheSettings) {
    GameOptions options;
    options.settings.musicVolume = 40;
    auto t = TestGame::withGameRooms("menu", options);
    auto& audio = static_cast<HeadlessAudio&>(t->world().sound().device());
    EXPECT_DOUBLE_EQ(audio.groupVolume(SoundGroup::Music), 0.4);
    t->key(Key::M);
    t->step();
    EXPECT_EQ(audio.groupVolume(SoundGroup::Music), 0);
    EXPECT_EQ(audio.groupVolume(SoundGroup::Effects), 0);
    EXPECT_EQ(audio.playingVolume("menumusic"), 0);
    t->key(Key::M);
    t->step();
    EXPECT_DOUBLE_EQ(audio.groupVolume(SoundGroup::Music), 0.4);
    EXPECT_DOUBLE_EQ(audio.groupVolume(SoundGroup::Effects), 1);
}

}  // namespace
}  // namespace quillo::test
