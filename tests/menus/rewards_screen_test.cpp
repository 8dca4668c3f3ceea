// The rewards screen: which rewards are open, the laser check mark, the switches and the
// one-hair-style rule; and the hair worn in a level.
#include <gtest/gtest.h>

#include <cmath>

#include "menus/names.hpp"
#include "player/names.hpp"
#include "menus/rewards_screen.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {

// Where the pickers and switches stand in the rewards room.
constexpr double kLaserX = 90, kSwitchX = 420;
// Rows are 50 apart and count from 0, so the red laser in row 1 stands at y 160.
double laserY(int row) { return 110 + 50 * row; }  // green, red, pink, blue, purple, black
// The switches share the spacing of the lasers; the mohawk in row 2 stands at y 210.
double switchY(int row) { return 110 + 50 * row; }  // destroyer, rocket, mohawk, big hair, rainbow

std::unique_ptr<TestGame> rewards(const std::function<void(Store&)>& progress = {}) {
    // Starts in another room, so that the progress is in the store before the rewards room is
    // entered and its pickers and switches look at it.
    auto t = TestGame::withGameRooms("menu");
    if (progress) progress(t->store());
    t->world().gotoRoom("options_room");
    // Carries out the change now, so the step below runs in the rewards room.
    t->world().applyRoomChange();
    t->step();
    t->soundsPlayed();
    return t;
}

// The first record with this text decides: if it stands elsewhere or uses another font, the answer
// is false even when a later one would fit.
bool textShown(TestGame& t, const std::string& text, double x, double y) {
    for (const DrawRecord& r : t.world().draw().records())
        if (r.type == DrawRecord::Type::Text && t.world().draw().string(r.text) == text)
            return r.x == x && r.y == y && t.world().draw().string(r.font) == "calibri";
    return false;
}

// Unlike textShown, this goes on past a sprite in the wrong place, because the same icon, such as
// locked_s, is drawn in several rows.
bool spriteAt(TestGame& t, const std::string& name, double x, double y) {
    for (const DrawRecord& r : t.world().draw().records())
        if (r.type == DrawRecord::Type::Sprite && t.world().sprites().get(r.sprite).name == name && r.x == x && r.y == y)
            return true;
    return false;
}

// Takes the top left corner of a control and presses 16 inside it. Press and release get a frame
// each, so the control sees them as two separate events.
void pressAt(TestGame& t, double x, double y) {
    t.mouse(x + 16, y + 16);
    t.press();
    t.step();
    t.release();
    t.step();
}

TEST(RewardsScreen, AFreshSaveOffersOnlyTheGreenLaserWithItsCheckMark) {
    auto t = rewards();
    // A label stands 40 to the right of its icon and 8 below its top, here at (130, 118).
    EXPECT_TRUE(textShown(*t, "Green Laser", kLaserX + 40, laserY(0) + 8));
    EXPECT_TRUE(spriteAt(*t, "greenlas_s", kLaserX, laserY(0)));
    // The check mark stands 32 to the left of the chosen laser's icon, at x 58.
    EXPECT_TRUE(spriteAt(*t, "checkmark_s", kLaserX - 32, laserY(0)));
    // Locked lines say in plain words what opens them.
    const char* locked[] = {"Red Laser: finish all of chapter 1", "Pink Laser: finish all of chapter 2",
                            "Blue Laser: finish all of chapter 4", "Purple Laser: finish all of chapter 7",
                            "Impossible Laser: finish all of chapter 10"};
    for (int row = 1; row <= 5; ++row) {
        EXPECT_TRUE(textShown(*t, locked[row - 1], kLaserX + 40, laserY(row) + 8)) << row;
        EXPECT_TRUE(spriteAt(*t, "locked_s", kLaserX, laserY(row))) << row;
    }
    const char* lockedSwitch[] = {"Destruction Mode: gold on every level of chapters 1 to 28",
                                  "Rocket Mode: platinum on every level of chapters 1 to 28",
                                  "Mohawk: finish all of chapter 20", "Big Hair: finish all of chapter 14",
                                  "Rainbow Hair: finish all of chapter 17"};
    for (int row = 0; row < 5; ++row) {
        EXPECT_TRUE(textShown(*t, lockedSwitch[row], kSwitchX + 40, switchY(row) + 8)) << row;
        EXPECT_TRUE(spriteAt(*t, "lockedswitch_s", kSwitchX, switchY(row))) << row;
    }
    pressAt(*t, kLaserX, laserY(1));
    // A fresh save has the green laser, c_lime, and pressing a locked one must not change that.
    EXPECT_EQ(t->store().laser, "c_lime");
    pressAt(*t, kSwitchX, switchY(2));
    EXPECT_FALSE(t->store().mohawk);
    // One bounce for each of the two locked presses; the releases add no sound.
    EXPECT_EQ(t->soundsPlayed(), (std::vector<std::string>{"bounce_sfx", "bounce_sfx"}));
}

TEST(RewardsScreen, HasAHeading) {
    auto t = rewards();
    EXPECT_TRUE(spriteAt(*t, "rewardsheading_s", 240, 24));
}

TEST(RewardsScreen, AWonChapterOpensItsLaserAndThePressMovesTheCheckMark) {
    // A chapter has five levels, so 5 means that all of chapter 1 is won.
    auto t = rewards([](Store& s) { s.chmax[1] = 5; });
    EXPECT_TRUE(textShown(*t, "Red Laser", kLaserX + 40, laserY(1) + 8));
    // Written out instead of calling pressAt, because the checks must run while the button is
    // still down.
    t->mouse(kLaserX + 16, laserY(1) + 16);
    t->press();
    t->step();
    EXPECT_EQ(t->store().laser, "c_red") << "pickers act on the press";
    EXPECT_EQ(t->soundsPlayed(), std::vector<std::string>{"menuclick_sfx"});
    EXPECT_TRUE(spriteAt(*t, "checkmark_s", kLaserX - 32, laserY(1)));
    // Checking the old place as well shows that the mark moved and was not drawn a second time.
    EXPECT_FALSE(spriteAt(*t, "checkmark_s", kLaserX - 32, laserY(0)));
}

TEST(RewardsScreen, AtMostOneHairStyleIsOn) {
    // Opens the three hair styles together: chapter 14 for big hair, 17 for rainbow hair and 20
    // for the mohawk.
    auto t = rewards([](Store& s) { s.chmax[14] = s.chmax[17] = s.chmax[20] = 5; });
    pressAt(*t, kSwitchX, switchY(2));
    EXPECT_TRUE(t->store().mohawk);
    EXPECT_TRUE(textShown(*t, "Mohawk Mode: ON", kSwitchX + 40, switchY(2) + 8));
    // Turning big hair on must turn the mohawk off, which was on until now.
    pressAt(*t, kSwitchX, switchY(3));
    EXPECT_TRUE(t->store().bfroon);
    EXPECT_FALSE(t->store().mohawk);
    // A second press on the same switch turns it off, and the earlier mohawk does not come back.
    pressAt(*t, kSwitchX, switchY(3));
    EXPECT_FALSE(t->store().bfroon);
    EXPECT_FALSE(t->store().mohawk);
    EXPECT_FALSE(t->store().cfroon);
    EXPECT_TRUE(textShown(*t, "Big Hair: OFF", kSwitchX + 40, switchY(3) + 8));
    // Three presses give three clicks; the mohawk being switched off by another style makes no
    // sound of its own.
    EXPECT_EQ(t->soundsPlayed(), (std::vector<std::string>{"menuclick_sfx", "menuclick_sfx", "menuclick_sfx"}));
}

TEST(RewardsScreen, TheModesNeedGoldOrPlatinumOnEveryLevelOfTheFirst28Chapters) {
    struct Case {
        int medal;
        bool destroyer, rockets;
    };
    // Silver (2) opens neither mode, gold (3) opens destruction alone, and platinum (4) opens
    // both, so a better medal counts for the lower demand too.
    for (const Case& c : {Case{2, false, false}, Case{3, true, false}, Case{4, true, true}}) {
        auto t = rewards([&](Store& s) {
            // Chapters count from 1, so index 0 stays untouched. The fill gives the same medal to
            // the whole row of a chapter.
            for (int ch = 1; ch <= 28; ++ch) s.score[static_cast<size_t>(ch)].fill(c.medal);
        });
        EXPECT_EQ(t->one("destroyerSwitch").vars(kinds::destroyerSwitch).locked, c.destroyer ? 0 : 1) << c.medal;
        EXPECT_EQ(t->one("rocketSwitch").vars(kinds::rocketSwitch).locked, c.rockets ? 0 : 1) << c.medal;
    }
}

TEST(RewardsScreen, ALockedRewardSwitchedOnInTheFileIsSwitchedOff) {
    // The flag is set without the medals that rocket mode needs, and entering the room must clear
    // it.
    auto t = rewards([](Store& s) { s.manyrockets = true; });
    EXPECT_FALSE(t->store().manyrockets);
}

TEST(RewardsScreen, AChoiceLeftUnsavedIsDroppedByPlay) {
    auto t = rewards([](Store& s) { s.chmax[1] = 5; });
    // Picks the red laser in memory; nothing on the way to Play saves it.
    pressAt(*t, kLaserX, laserY(1));
    t->world().gotoRoom("menu");
    t->step();
    // Presses Play in the title menu, after which the laser must be back to the green one.
    t->mouse(400, 250);
    t->press();
    t->step();
    t->release();
    t->step();
    EXPECT_EQ(t->store().laser, "c_lime");
}

// A level with the head over a floor, the pointer given, and the hair settings chosen.
std::unique_ptr<TestGame> levelWith(const std::function<void(Store&)>& hair, double pointerX) {
    std::vector<RoomObject> objects;
    row(objects, "platform", 0, 800, 300);
    // Just the legs are placed here; the head and its hair, which the tests look up, come into
    // being with them.
    objects.push_back(at("legs", 400, 285));
    auto t = std::make_unique<TestGame>(std::vector<RoomDef>{room("waiting", {}), room("level", objects)});
    // Hair settings and pointer are set before the level is entered, so they already hold in its
    // first frame.
    hair(t->store());
    t->mouse(pointerX, 100);
    t->world().gotoRoom("level");
    t->world().applyRoomChange();
    t->step();
    return t;
}

TEST(Hair, TheMohawkDropsFromTheTopEdgeAndTrailsInAChain) {
    auto t = levelWith([](Store& s) { s.mohawk = true; }, 100);
    const Entity& head = t->one("head");
    Entity& h1 = t->one("h1");
    for (int k = 2; k <= 5; ++k) EXPECT_EQ(t->world().count(KindName("h" + std::to_string(k))), 1);
    EXPECT_FALSE(t->world().exists(kinds::fro));
    EXPECT_EQ(h1.x(), head.x());
    EXPECT_DOUBLE_EQ(h1.y(), 10) << "started at the top edge, then one move of 10 toward the head";
    EXPECT_DOUBLE_EQ(h1.speed(), 10);
    EXPECT_DOUBLE_EQ(h1.angle(), head.angle() + 180) << "the pointer is to its left";
    // At 10 per frame, 60 frames cover 600, far more than the way from the top edge down to a head
    // that stands above y 300.
    t->step(60);
    // Each segment is measured against the one before it, and the first against the head, since
    // they follow one another as a chain.
    const Entity* target = &head;
    for (int k = 1; k <= 5; ++k) {
        const Entity& seg = t->one("h" + std::to_string(k));
        EXPECT_LE(std::hypot(seg.x() - target->x(), seg.y() - target->y()), 10) << "caught up, h" << k;
        target = &seg;
    }
}

TEST(Hair, TheSegmentsKeepTheirMotionBetweenFiveAndTenAndCreepInCloser) {
    TestGame t({room("level", {at("head", 400, 300), at("h1", 0, 0)})});
    Entity& seg = t.one("h1");
    struct Case {
        double dy, speedBefore, speedAfter;
    };
    // The distance to the head decides the speed: at 20 it becomes 10, at 7 the old 3 is kept, at
    // 3 it drops to 1, and at 0 the segment stops.
    for (const Case& c : {Case{20, 0, 10}, Case{7, 3, 3}, Case{3, 3, 1}, Case{0, 3, 0}}) {
        // Placed straight above the head, so that the distance is exactly dy.
        seg.setPosition(400, 300 - c.dy);
        seg.setMotion(270, c.speedBefore);
        t.mouse(500, 300);
        t.step();
        EXPECT_DOUBLE_EQ(seg.speed(), c.speedAfter) << c.dy;
    }
}

TEST(Hair, BigHairWinsAndTurnsWithThePointer) {
    // Both styles are switched on directly in the store, which the switches on the rewards screen
    // would not allow, to see which one wins.
    auto t = levelWith([](Store& s) { s.bfroon = s.cfroon = true; }, 100);
    Entity& fro = t->one("fro");
    EXPECT_EQ(fro.sprite(), t->world().sprites().find(sprites::bfro.str()));
    EXPECT_FALSE(t->world().exists(kinds::h1));
    EXPECT_EQ(fro.x(), t->one("head").x());
    EXPECT_EQ(fro.y(), t->one("head").y());
    EXPECT_EQ(fro.yscale(), -1) << "pointer to the left";
    // The head stands near x 400, so moving the pointer from 100 to 700 brings it to the other
    // side and the hair must flip back.
    t->mouse(700, 100);
    t->step();
    EXPECT_EQ(fro.yscale(), 1);
    EXPECT_DOUBLE_EQ(fro.angle(), t->one("head").angle());

    // Rainbow hair needs a level of its own, as the style is set before the level is entered.
    auto rainbow = levelWith([](Store& s) { s.cfroon = true; }, 700);
    EXPECT_EQ(rainbow->one("fro").sprite(), rainbow->world().sprites().find(sprites::cfro.str()));
}

}  // namespace
}  // namespace quillo::test
