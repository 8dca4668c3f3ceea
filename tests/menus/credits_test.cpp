// The credits: their button, the placement of the lines, the scroll and holding it still.
#include <gtest/gtest.h>

#include "state/names.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {

struct Drawn {
    double x, y;
    std::string font;
    Colour colour;
    double alpha;
};

// The draws of one credit line in the last frame.
std::vector<Drawn> drawn(TestGame& t, const std::string& text) {
    // Empty when the text was not drawn, so a caller that takes the first entry relies on the line
    // being drawn in that frame. Lines with alpha 0 are recorded too, which lets a test check that
    // they are hidden.
    std::vector<Drawn> out;
    for (const DrawRecord& r : t.world().draw().records())
        if (r.type == DrawRecord::Type::Text && t.world().draw().string(r.text) == text)
            out.push_back({r.x, r.y, t.world().draw().string(r.font), r.colour, r.alpha});
    return out;
}

TEST(Credits, TheButtonOpensTheSystemsCreditsRoom) {
    for (OsKind os : {OsKind::Android, OsKind::Ios}) {
        GameOptions options;
        options.os = os;
        auto t = TestGame::withGameRooms(os == OsKind::Ios ? "menu_ios" : "menu", options);
        t->soundsPlayed();
        t->mouse(400, 362);
        t->press();
        t->step();
        t->release();
        t->step();
        EXPECT_EQ(t->world().room().name, os == OsKind::Ios ? "creditsRoom_ios" : "creditsRoom");
        EXPECT_EQ(t->soundsPlayed(), std::vector<std::string>{"menuclick_sfx"});
    }
}

TEST(Credits, LinesStandByTheirPlacementInWhite) {
    auto t = TestGame::withGameRooms("creditsRoom");
    t->step();
    const double mover = 625;  // the first frame draws before the first rise
    struct Case {
        const char* text;
        double offset;
        double (*x)(double w);
    };
    const Case cases[] = {
        {"by QuilloGames", 0, [](double w) { return (800 - w) / 2; }},
        {"Lead Programmers", 200, [](double w) { return (800 - w) / 2; }},
        {"Daniel Hart", 240, [](double w) { return (800 - w) / 5; }},
        {"Laura Kemp", 240, [](double w) { return 4 * (800 - w) / 5; }},
        {"Ruth Keller", 1400, [](double w) { return 4 * (800 - w) / 5; }},
        {"Tina Larsen", 2040, [](double w) { return 4 * (800 - w) / 5; }},
        {"have done this without you.", 2840, [](double w) { return (800 - w) / 2; }},
        {"-QuilloGames", 2880, [](double w) { return 2 * (800 - w) / 3; }},
    };
    for (const Case& c : cases) {
        const auto d = drawn(*t, c.text);
        ASSERT_EQ(d.size(), 1u) << c.text;
        // Text is measured in the font that is set, so the credits font must be chosen first or
        // the expected x would be wrong.
        t->world().draw().setFont(fonts::creditsss);
        const double w = t->world().draw().textWidth(c.text);
        EXPECT_DOUBLE_EQ(d[0].x, c.x(w)) << c.text;
        EXPECT_DOUBLE_EQ(d[0].y, mover + c.offset) << c.text;
        EXPECT_EQ(d[0].font, "creditsss");
        EXPECT_EQ(d[0].colour, kWhite);
    }
    EXPECT_EQ(t->world().draw().colour(), kBlack);
}

// The Menu button stands at the bottom right; no line is seen over it.
TEST(Credits, LinesKeepClearOfTheMenuButton) {
    auto t = TestGame::withGameRooms("creditsRoom");
    // At 1.75 a frame the lines rise about 700 in this time, enough for all three to pass both
    // heights checked below.
    for (int frame = 0; frame < 400; ++frame) {
        t->step();
        for (const char* text : {"by QuilloGames", "Laura Kemp", "Daniel Hart"}) {
            const Drawn d = drawn(*t, text)[0];
            // Lines lower than 506 must be hidden and those at 476 or higher fully shown. Heights
            // in between are left unchecked, which leaves room for a fade.
            if (d.y + 30 > 536) {
                EXPECT_EQ(d.alpha, 0) << text << " at " << d.y;
            }
            if (d.y + 60 <= 536) {
                EXPECT_EQ(d.alpha, 1) << text << " at " << d.y;
            }
        }
    }
}

TEST(Credits, TheTextRisesInFromBelowAndHoldingAnyButtonFreezesIt) {
    auto t = TestGame::withGameRooms("creditsRoom");
    t->step();
    EXPECT_GT(drawn(*t, "by QuilloGames")[0].y, 600) << "nothing visible at first";
    // Fifteen rises of 1.75 take the line from 625 to 598.75, just inside the view.
    t->step(15);
    EXPECT_LT(drawn(*t, "by QuilloGames")[0].y, 600) << "in view after about 15 frames";
    const double before = drawn(*t, "by QuilloGames")[0].y;
    t->mouse(700, 568);  // over the Menu button: a press there holds the text too
    t->press();
    t->step(30);
    ASSERT_EQ(t->world().room().name, "creditsRoom");
    // One rise and not none: a frame draws first and moves the text afterwards, so the rise that
    // followed the last free frame appears under the hold. The other 29 frames add nothing.
    EXPECT_DOUBLE_EQ(drawn(*t, "by QuilloGames")[0].y, before - 1.75);
    t->mouse(10, 10);  // off the button, so the release does not leave the room
    t->release();
    t->step();
    // The first frame after the release still draws the held height and then rises, so the
    // movement is first seen in this second one.
    t->step();
    EXPECT_DOUBLE_EQ(drawn(*t, "by QuilloGames")[0].y, before - 2 * 1.75);
}

}  // namespace
}  // namespace quillo::test
