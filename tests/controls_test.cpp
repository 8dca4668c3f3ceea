// The level controls: the jump preview, the level bar and the mode switch, the pause dialog,
// the hints, and arming and firing shots.
#include <gtest/gtest.h>

#include "elements/names.hpp"
#include "player/followme.hpp"
#include "player/head.hpp"
#include "player/hints.hpp"
#include "player/legs.hpp"
#include "player/level_bar.hpp"
#include "player/names.hpp"
#include "scoring/names.hpp"
#include "state/save_file.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {

// A level: controller, a floor with its top at y 300, the body standing at (400, 285).
std::unique_ptr<TestGame> level(std::vector<RoomObject> extra = {}, GameOptions options = {}) {
    // The extra objects go in before the body, which stays last in the list. The empty room
    // "normalmode" is there so that leaving the level has somewhere to lead.
    std::vector<RoomObject> objects{at("control", 0, 0)};
    row(objects, "platform", 0, 800, 300);
    for (RoomObject& o : extra) objects.push_back(o);
    objects.push_back(at("legs", 400, 285));
    auto t = std::make_unique<TestGame>(std::vector<RoomDef>{room("level", objects), room("normalmode", {})}, options);
    t->step();  // landed
    return t;
}

// Keeps the records in the order they were drawn; the tests that take the first rectangle or
// number the boxes rely on that.
std::vector<DrawRecord> draws(TestGame& t, DrawRecord::Type type) {
    std::vector<DrawRecord> out;
    for (const DrawRecord& r : t.world().draw().records())
        if (r.type == type) out.push_back(r);
    return out;
}

// The preview's dots are told from other circles by being filled and pure red.
std::vector<DrawRecord> dots(TestGame& t) {
    std::vector<DrawRecord> out;
    for (const DrawRecord& r : draws(t, DrawRecord::Type::Circle))
        if (r.colour == Colour{255, 0, 0} && r.filled) out.push_back(r);
    return out;
}

// A text record holds a handle, not the characters, so the drawing list that made it has to turn
// it back into a string.
std::string text(TestGame& t, const DrawRecord& r) { return t.world().draw().string(r.text); }

// A level in shoot mode with `rockets` left, the button pressed at (x, y) in the last frame.
std::unique_ptr<TestGame> aiming(int rockets, double x = 600, double y = 100, const std::string& laser = "c_lime") {
    // The button is still down on return: the caller decides whether to release it or hold it for
    // more frames. The mode and stock are set before the press, because the press frame is the one
    // that arms the shot.
    auto t = level();
    t->store().shootmode = 1;
    t->store().rockets = rockets;
    t->store().laser = laser;
    t->mouse(x, y);
    t->press();
    t->step();
    return t;
}

// Recomputes the flight independently and compares it dot by dot, so a change to the jump's speed,
// its gravity or the order of its steps shows up here.
TEST(Prediction, DrawsThePathFromTheFeetToTheFirstBlock) {
    // A ledge under the arc of a jump up and to the right.
    std::vector<RoomObject> ledge;
    row(ledge, "platform", 480, 560, 200);
    auto t = level(ledge);
    t->mouse(500, 100);
    t->press();
    t->step();
    const std::vector<DrawRecord> d = dots(*t);
    ASSERT_GT(d.size(), 3u);
    Entity& legs = t->one("legs");
    // The height is negated because y grows downward. From (400, 285) to (500, 100) the angle is
    // atan2(185, 100), about 61.6 degrees, which gives steps of about 3.14 across and 5.81 up.
    const double dir = std::atan2(-(100 - legs.y()), 500 - legs.x());
    double hstep = 6.6 * std::cos(dir), vstep = -6.6 * std::sin(dir), x = legs.x(), y = legs.y() + 14;
    for (size_t i = 0; i < d.size(); ++i) {
        // Gravity is added before the move, so the first dot already has it: the vertical step
        // goes from about -5.81 to -5.62. Adding it after the move would put every dot off.
        vstep += 0.5 * 0.369;
        x += hstep;
        y += vstep;
        EXPECT_NEAR(d[i].x, x, 1e-9) << i;
        EXPECT_NEAR(d[i].y, y, 1e-9) << i;
        // Dots grow by 0.04 along the path: the first has radius 0.04, the 25th would have 1.
        EXPECT_DOUBLE_EQ(d[i].radius, 4.0 * (i + 1) / 100) << i;
    }
    // It ends at the point whose step meets the ledge: the last dot's rectangle meets it, no earlier one does.
    EXPECT_GE(d.back().y, 200 - 7);
    EXPECT_LE(d.back().x, 560 + 8);
    EXPECT_GE(d.back().x, 480 - 8);
}

// Each case starts from a fresh level with a valid aim and spoils one condition between the press
// and the step, so an empty path can be put down to that condition.
TEST(Prediction, IsHiddenWhenAnyConditionFails) {
    struct Case {
        const char* what;
        std::function<void(TestGame&)> set;
    } cases[] = {
        {"the aim went stale", [](TestGame& t) { t.one("legs").vars(kinds::legs).click = 1; }},
        {"no landing since the last jump",
         [](TestGame& t) {
             t.one("legs").setY(150);  // in the air, so this frame lands nowhere
             t.one("legs").vars(kinds::legs).touch = 0;
         }},
        {"shoot mode", [](TestGame& t) { t.store().shootmode = 1; }},
        {"the switch held", [](TestGame& t) { t.store().switching = 1; }},
    };
    for (const Case& c : cases) {
        auto t = level();
        t->mouse(500, 100);
        t->press();
        c.set(*t);
        t->step();
        EXPECT_TRUE(dots(*t).empty()) << c.what;
    }
    auto off = level();
    EXPECT_TRUE(off->world().exists(kinds::aim_draw));
    // Turning the preview off is tested through a restart, because what is checked is whether the
    // new start creates the preview entity at all, not whether an existing one draws.
    off->store().jumpaim = 0;
    off->world().restartRoom();
    off->step();
    EXPECT_FALSE(off->world().exists(kinds::aim_draw)) << "prediction off: no preview in the level";
}

TEST(LevelBar, ShowsTheStatusAndTheRocketCounter) {
    auto t = level();
    t->store().chapter = 3;
    t->store().lvl = 2;
    t->store().jumps = 5;
    t->step();
    EXPECT_EQ(statusText(t->store()), "C3 : L2 : J5");
    bool status = false, counter = false;
    // The expected places are worked out from the sprites' own widths, so images of another width
    // do not break the test.
    const double menuWidth = t->world().sprites().get(t->world().sprites().find("longmenu")).width;
    const double switchWidth = t->world().sprites().get(t->world().sprites().find("swmode_s")).width;
    for (const DrawRecord& r : draws(*t, DrawRecord::Type::Text)) {
        // The flag holds the result of the place and colour checks, so it stays false both when
        // the text is missing and when it stands in the wrong spot.
        if (text(*t, r) == "C3 : L2 : J5") status = r.x == menuWidth + 10 && r.y == 573 && r.colour == kWhite;
        if (text(*t, r) == "Rockets: 0")
            counter = r.x == 800 - switchWidth - 120 && r.y == 573 && r.colour == Colour{255, 0, 0};
    }
    EXPECT_TRUE(status);
    EXPECT_TRUE(counter) << "no rockets: the counter is red";
    // The first rectangle is the bar's only because this level has no hint box; hint boxes are
    // drawn ahead of it.
    const DrawRecord bar = draws(*t, DrawRecord::Type::Rect).front();
    EXPECT_EQ(bar.y, 568);
    EXPECT_DOUBLE_EQ(bar.alpha, 0.25);
    EXPECT_EQ(t->one("sw").x(), 800);
}

// Pressing sets `switching` and releasing decides: over the switch the mode flips, elsewhere it
// stays. Both ways `switching` must return to 0.
TEST(ModeSwitch, ATapSwitchesModeAndAPressThatSlidesOffDoesNot) {
    auto t = level();
    t->mouse(780, 584);
    t->press();
    t->step();
    EXPECT_EQ(t->store().switching, 1);
    EXPECT_EQ(t->store().jumps, 0) << "a press on the switch does not jump";
    t->release();
    t->step();
    EXPECT_EQ(t->store().shootmode, 1);
    EXPECT_EQ(t->store().switching, 0);
    EXPECT_EQ(t->soundsPlayed(), std::vector<std::string>{"menuclick_sfx"});
    t->press();
    t->step();
    t->mouse(400, 300);
    t->release();
    t->step();
    EXPECT_EQ(t->store().shootmode, 1) << "released elsewhere: no change";
    EXPECT_EQ(t->store().switching, 0);
    // The mode is still 1 from the tap above, so the 0 after the restart has to come from the
    // level's start.
    t->world().restartRoom();
    t->step();
    EXPECT_EQ(t->store().shootmode, 0) << "every start of the level is in jump mode";
}

// The ring is found by counting effects, which is why the fade-in has to be cleared first. At the
// second press the first ring still counts, so a total of 1 means that nothing was added.
TEST(ModeSwitch, APressWithNoRocketsInShootModeShowsARedRing) {
    auto t = level();
    t->world().effects().clear();  // the room's fade-in
    t->store().shootmode = 1;
    t->mouse(300, 200);
    t->press();
    t->step();
    EXPECT_EQ(t->world().effects().count(), 1);
    t->release();
    t->store().rockets = 2;
    t->step();
    t->press();
    t->step();
    EXPECT_EQ(t->world().effects().count(), 1) << "with rockets left, no ring";
}

// Checks the dialog's layout without the explore button, which the touch layout adds, and that a
// second Backspace stacks no second dialog on the first.
TEST(PauseDialog, OpensFromTheMenuButtonOrBackspaceOnceAtATime) {
    auto t = level();
    t->key(Key::Backspace);
    t->step();
    EXPECT_TRUE(t->soundsPlayed().empty()) << "Backspace opens it without a click";
    ASSERT_EQ(t->world().count(kinds::yousure), 1);
    // The dialog is centred across the room: (800 - 320) / 2 = 240. Its three buttons then follow
    // 48 apart, at 216, 264 and 312.
    EXPECT_EQ(t->one("yousure").x(), 240);
    EXPECT_EQ(t->one("restart").y(), 216);
    EXPECT_EQ(t->one("yousureNO").y(), 264);
    EXPECT_EQ(t->one("yousureYES").y(), 312);
    EXPECT_FALSE(t->world().exists(kinds::explore_lvl));
    t->key(Key::Backspace);
    t->step();
    EXPECT_EQ(t->world().count(kinds::yousure), 1);
    // The figure does not jump while it is open, but still falls.
    t->one("legs").setY(200);
    t->mouse(400, 100);
    t->press();
    t->step();
    t->release();
    t->step();
    EXPECT_EQ(t->store().jumps, 0);
    EXPECT_GT(t->one("legs").vspeed(), 0);
}

// No removes the buttons at once, but the dialog itself lingers and keeps blocking a new one until
// its time is up.
TEST(PauseDialog, NoClosesItFiveFramesLaterAndNothingOpensMeanwhile) {
    auto t = level();
    t->key(Key::Backspace);
    t->step();
    // The point lies 20 below the top of the No button, which stands at y 264.
    t->mouse(400, 284);
    t->press();
    t->step();
    t->release();
    t->step();
    EXPECT_FALSE(t->world().exists(kinds::yousureNO));
    EXPECT_FALSE(t->world().exists(kinds::yousureYES));
    EXPECT_FALSE(t->world().exists(kinds::restart));
    EXPECT_TRUE(t->world().exists(kinds::yousure));
    EXPECT_EQ(t->store().jumps, 0) << "the release on No does not jump";
    t->mouse(40, 584);  // the menu button, within the 5 frames
    t->press();
    t->step();
    t->release();
    t->step();
    EXPECT_EQ(t->world().count(kinds::yousure), 1) << "still the closing one";
    // The press and the release on the menu button took two frames, so three more make the five.
    t->step(3);
    EXPECT_FALSE(t->world().exists(kinds::yousure));
    // The same click in the same place now opens the dialog, so it was the closing one that held
    // it back before.
    t->press();
    t->step();
    t->release();
    t->step();
    EXPECT_TRUE(t->world().exists(kinds::yousure));
}

// Yes leads out of the level within the release's own frame, and the progress is looked up through
// a separate store rather than the game's.
TEST(PauseDialog, YesSavesAndGoesToTheLevelSelect) {
    auto t = level();
    t->key(Key::Backspace);
    t->step();
    t->mouse(400, 332);
    t->press();
    t->step();
    t->release();
    t->step();
    EXPECT_EQ(t->world().room().name, "normalmode");
    Store onDisk;
    // Starts at a value other than the expected 1, so the check below cannot pass on what the
    // fresh store held by itself.
    onDisk.jumpaim = 5;
    loadStore(onDisk, t->saveDir());
    EXPECT_EQ(onDisk.jumpaim, 1) << "saved";
}

// Follows the whole path: open the dialog, choose explore mode, then drag. Choosing it sets the
// view target's `onquillo` to 0, after which the drag moves the target.
TEST(PauseDialog, ExploreModeOnTheTouchLayoutDragsTheView) {
    GameOptions ios;
    ios.os = OsKind::Ios;
    std::vector<RoomObject> objects{at("control", 0, 0)};
    row(objects, "platform", 0, 1600, 300);
    objects.push_back(at("legs", 400, 285));
    RoomDef wide = room("wide", objects, 1600, 600);
    wide.view = {true, {0, 0, 400, 300, 800, 600}, "followme", 200, 150};
    TestGame t({wide}, ios);
    t.step();
    EXPECT_TRUE(t.world().exists(kinds::findGoal));
    EXPECT_EQ(t.world().viewRect().w, 400) << "the view stays smaller than the room";
    t.key(Key::Backspace);
    t.step();
    ASSERT_TRUE(t.world().exists(kinds::explore_lvl));
    // The dialog stands in the view, centred across it and 64 below its top.
    const ViewRect v = t.world().viewRect();
    // Compared with the view's current place because the view scrolls: with a width of 400 the
    // dialog stands 40 in from its left edge.
    const Entity& dialog = t.one("yousure");
    EXPECT_EQ(dialog.x(), v.x + (v.w - 320) / 2);
    EXPECT_EQ(dialog.y(), v.y + 64);
    const Entity& explore = t.one("explore_lvl");
    EXPECT_EQ(explore.x(), dialog.x() + 64);
    EXPECT_EQ(explore.y(), dialog.y() + 104);
    t.mouse(explore.x() + 96, explore.y() + 20);
    t.press();
    t.step();
    t.release();
    t.step();
    Entity& target = t.one("followme");
    EXPECT_EQ(target.vars(kinds::followme).onquillo, 0);
    // Taken after explore mode has begun and before the drag, so the difference is the drag's
    // alone. The press gets a frame of its own first, giving the drag a starting point at x 600.
    const double before = target.x();
    t.mouse(600, 400);
    t.press();
    t.step();
    t.mouse(500, 400);  // dragging left moves the target right
    t.step();
    EXPECT_NEAR(target.x(), before + 100, 1e-9);
}

// The boxes are read from the frame that level() has already run, the first one in which the hint
// is drawn.
TEST(Hints, BoxesAreSizedByTheirTextAndTheDarkLayerFadesIn40Frames) {
    for (const char* kind : {"click_to_jump", "then_here_to_jump", "change_mode", "aimgone"}) {
        auto t = level({at(kind, 0, 0)});
        const std::vector<DrawRecord> boxes = draws(*t, DrawRecord::Type::Rect);
        // The dark layer, the box, its outline (the bar's rectangles come after).
        ASSERT_GE(boxes.size(), 3u);
        const double width = boxes[1].x2 - boxes[1].x;
        const std::string first = kind == std::string("aimgone") ? "You can turn off jump" : "Tap and hold to aim your jump.";
        // One side is made a std::string because comparing two char pointers with == would compare
        // addresses, not letters.
        if (kind == std::string("click_to_jump") || kind == std::string("then_here_to_jump"))
            EXPECT_DOUBLE_EQ(width, t->world().draw().textWidth(first) + 10) << kind;
        else
            EXPECT_EQ(width, 220) << kind;
        EXPECT_EQ(boxes[1].y2 - boxes[1].y, kind == std::string("aimgone") ? 77 : 64) << kind;
        EXPECT_DOUBLE_EQ(boxes[0].alpha, 0.78) << kind;
        EXPECT_FALSE(boxes[2].filled);
        // One frame has passed inside level(), so 39 more complete the 40 of the fade.
        t->step(39);
        // The hint kinds share one set of variables, HintVars, so a name known only at run time
        // can still be given the type needed to read `alp`.
        EXPECT_EQ(t->world().first(KindName(kind))->vars(KindNameOf<HintVars>(kind)).alp, 0) << kind;
    }
}

// Each case leaves the other conditions fit for a shot: the first aims at a free spot with no
// dialog open, and the other two have 3 rockets. The stock is checked after the release too, since
// that is when a rocket would be spent.
TEST(Shots, NothingIsArmedWithoutRocketsOnTheSwitchOrUnderADialog) {
    struct Case {
        const char* what;
        int rockets;
        double x, y;
        bool dialog;
    } cases[] = {
        {"no rockets", 0, 600, 100, false},
        {"a press on the switch", 3, 780, 584, false},
        {"the pause dialog open", 3, 600, 100, true},
    };
    for (const Case& c : cases) {
        auto t = level();
        t->store().shootmode = 1;
        t->store().rockets = c.rockets;
        // Created directly instead of with Backspace, so no frame passes between the dialog's
        // appearance and the press.
        if (c.dialog) t->world().create(kinds::yousure, 240, 64);
        t->mouse(c.x, c.y);
        t->press();
        t->step();
        EXPECT_EQ(t->one("head").vars(kinds::head).aimline, 0) << c.what;
        t->release();
        t->step();
        EXPECT_EQ(t->store().rockets, c.rockets) << c.what;
    }
}

// Arming costs nothing: the stock falls from 2 to 1 at the release. The sound list is compared
// whole, so any extra click or jump sound would fail the test.
TEST(Shots, ArmOnPressFireOnReleaseAndCount) {
    auto t = aiming(2);
    EXPECT_EQ(t->one("head").vars(kinds::head).aimline, 1);
    EXPECT_EQ(t->store().jumps, 0);
    t->release();
    t->step();
    EXPECT_EQ(t->store().rockets, 1);
    EXPECT_EQ(t->world().count(kinds::rocket), 1);
    EXPECT_EQ(t->soundsPlayed(), std::vector<std::string>{"rocketfire_sfx"});
    EXPECT_EQ(t->one("head").vars(kinds::head).aimline, 0);
}

// The dialog prevents arming, not firing. Here it appears between the press and the release, when
// the shot is already armed.
TEST(Shots, AShotArmedBeforeTheDialogOpenedStillFires) {
    auto t = aiming(1);
    t->world().create(kinds::yousure, 240, 64);
    t->release();
    t->step();
    EXPECT_EQ(t->world().count(kinds::rocket), 1);
}

TEST(Shots, RocketModeGives99OnTheThirdFrameAndDestructionModeACrate) {
    GameOptions options;
    TestGame t({room("r", {at("control", 0, 0), at("legs", 400, 285)})}, options);
    t.store().manyrockets = true;
    t.store().destroyerMode = true;
    t.world().restartRoom();
    // The restart is carried out here instead of inside a step, so the switches set above are in
    // force from the start and the two steps below count from it.
    t.world().applyRoomChange();
    // Set after the restart to a stock that is neither 0 nor 99, so the frame in which the 99
    // arrives can be seen: the first step leaves 3, the second brings 99.
    t.store().rockets = 3;
    t.step();
    EXPECT_EQ(t.store().rockets, 3);
    t.step();
    EXPECT_EQ(t.store().rockets, 99);
    t.store().shootmode = 1;
    t.mouse(600, 100);
    t.press();
    t.step();
    // Counted while the button is still down, so the one crate more must come from the release.
    const int crates = t.world().count(kinds::tnt);
    t.release();
    t.step();
    ASSERT_EQ(t.world().count(kinds::tnt), crates + 1);
    // Takes the last entity listed as the new crate. It stands 8 left of and 8 above the pointer:
    // (600, 100) gives (592, 92).
    const Entity* crate = t.world().all(kinds::tnt).back();
    EXPECT_EQ(crate->x(), 592);
    EXPECT_EQ(crate->y(), 92);
}

// The press at (40, 584) is on the menu button. It arms at first, and one more frame of holding
// disarms it, so the release fires nothing.
TEST(Shots, TheMenuButtonHeldDropsAShotFromTheSecondFrame) {
    auto t = aiming(1, 40, 584);
    EXPECT_EQ(t->one("head").vars(kinds::head).aimline, 1) << "armed in the press's own frame";
    t->step();
    EXPECT_EQ(t->one("head").vars(kinds::head).aimline, 0);
    t->release();
    t->step();
    EXPECT_EQ(t->world().count(kinds::rocket), 0);
}

// Covers the colour names and one unknown name, "c_nothing", which gives the same green as
// "c_lime".
TEST(Shots, TheLaserTakesTheChosenColour) {
    const std::pair<const char*, Colour> colours[] = {{"c_lime", {0, 255, 0}},    {"c_red", {255, 0, 0}},
                                                      {"c_pink", {255, 0, 255}},  {"c_blue", {0, 0, 255}},
                                                      {"c_purple", {145, 0, 255}}, {"c_nothing", {0, 255, 0}}};
    for (const auto& [laser, colour] : colours) {
        auto t = aiming(1, 600, 100, laser);
        const std::vector<DrawRecord> lines = draws(*t, DrawRecord::Type::Line);
        // An ASSERT, because the lines after it read the first record and must not run on an empty
        // list.
        ASSERT_EQ(lines.size(), 1u) << laser;
        EXPECT_EQ(lines[0].colour, colour) << laser;
        EXPECT_EQ(lines[0].width, 3);
        EXPECT_EQ(lines[0].x2, 600);
    }
    // Black is the one colour here drawn as two lines: a plain black one, then a gradient from
    // white to black on top of it.
    auto t = aiming(1, 600, 100, "c_black");
    const std::vector<DrawRecord> lines = draws(*t, DrawRecord::Type::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].colour, kBlack);
    EXPECT_TRUE(lines[1].gradient);
    EXPECT_EQ(lines[1].colour, kWhite);
    EXPECT_EQ(lines[1].colour2, kBlack);
}

// No jump has been counted in this fresh level, so Escape ends the game without asking.
TEST(Escape, EndsTheProgramFromALevel) {
    auto t = level();
    t->key(Key::Escape);
    t->step();
    EXPECT_TRUE(t->world().ended());
}

// With counted jumps a card asks first: No goes on playing (the release on it jumps nothing),
// Yes or a second Escape ends the game.
TEST(Escape, AsksFirstWhenTheRunHasCountedJumps) {
    for (const char* answer : {"no", "yes", "escape"}) {
        auto t = level();
        t->store().jumps = 2;
        t->key(Key::Escape);
        t->step();
        ASSERT_FALSE(t->world().ended()) << answer;
        ASSERT_TRUE(t->world().exists(kinds::confirm));
        const Entity& card = t->one("confirm");
        EXPECT_EQ(card.x(), 240);
        if (answer == std::string("escape")) {
            t->key(Key::Escape);
            t->step();
        } else {
            // The button is looked up by name and clicked relative to its own corner, so the test
            // does not depend on where the card places it.
            const Entity& button = t->one(answer == std::string("yes") ? "confirmYES" : "confirmNO");
            t->click(button.x() + 96, button.y() + 20);
        }
        EXPECT_EQ(t->world().ended(), answer != std::string("no")) << answer;
        // After Yes or the second Escape the game has ended; what follows applies to an answer of
        // No.
        if (answer != std::string("no")) continue;
        t->step();
        EXPECT_FALSE(t->world().exists(kinds::confirm));
        EXPECT_EQ(t->one("legs").speed(), 0) << "the release on No made no jump";
        EXPECT_EQ(t->store().jumps, 2);
    }
}

// The counted jump is needed for the card to appear at all. All 15 pairs are tried, including the
// level bar's menu button and mode switch; touching edges would pass, as an overlap needs the
// insides to meet.
TEST(Escape, WithThePauseDialogOpenTheCardLiesOnNoneOfItsButtons) {
    auto t = level();
    t->store().jumps = 1;
    t->key(Key::Backspace);
    t->step();
    t->key(Key::Escape);
    t->step();
    ASSERT_TRUE(t->world().exists(kinds::confirm));
    for (const char* mine : {"confirm", "confirmYES", "confirmNO"})
        for (const char* theirs : {"restart", "yousureNO", "yousureYES", "game_to_menu", "sw"})
            EXPECT_FALSE(t->world().overlaps(t->one(mine), t->one(theirs))) << mine << " on " << theirs;
}

// On the touch layout the view scrolls; the pause dialog and the won panel stand wholly inside it
// at both ends of a wide level.
TEST(Cards, StandWhollyInsideTheTouchLayoutsViewWhereverItIs) {
    GameOptions ios;
    ios.os = OsKind::Ios;
    // Neither place lets a view 450 wide be centred on the figure inside the room: 40 - 225 lies
    // below 0, and 1560 + 225 = 1785 lies beyond 1600.
    for (const double x : {40.0, 1560.0}) {
        std::vector<RoomObject> objects{at("control", 0, 0)};
        row(objects, "platform", 0, 1600, 300);
        objects.push_back(at("legs", x, 285));
        RoomDef wide = room("wide", objects, 1600, 600);
        wide.view = {true, {0, 0, 450, 600, 600, 800}, "followme", 225, 0};
        TestGame t({wide}, ios);
        t.step(2);
        // Reads the view afresh for each card, because it may have scrolled since the last check.
        // EXPECT lets the remaining cards be reported after one fails.
        auto inside = [&](const char* kind) {
            const ViewRect v = t.world().viewRect();
            const Box& b = t.one(kind).box();
            EXPECT_TRUE(b.left >= v.x && b.right <= v.x + v.w && b.top >= v.y && b.bottom <= v.y + v.h)
                << kind << " at the figure's x " << x;
        };
        t.key(Key::Backspace);
        t.step();
        for (const char* kind : {"yousure", "explore_lvl", "restart", "yousureNO", "yousureYES"}) inside(kind);
        // The goal is put where the figure stands, so the won panel comes up without a jump and is
        // checked against the same end of the level.
        t.world().create(kinds::goal, x - 8, 270);
        t.step(2);
        ASSERT_TRUE(t.world().exists(kinds::youwin));
        for (const char* kind : {"youwin", "retry", "advance"}) inside(kind);
    }
}

}  // namespace
}  // namespace quillo::test
