/*
 * Scrolls a fixed list of credit lines up the screen and provides the button that leads there. The
 * lines are built once, each with an offset from the first line. The scrolling entity stores just
 * the first line's y and the current speed; each draw places every line from that y, then lowers
 * it by the speed. Pressing sets the speed to zero and releasing restores it, so the text resumes
 * where it stopped.
 */
#include "menus/credits.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "menus/menu_button.hpp"
#include "menus/names.hpp"
#include "player/names.hpp"
#include "state/game.hpp"
#include "state/names.hpp"

namespace quillo {
namespace {

constexpr double kScroll = 1.75;
// The lines keep clear of the room's Menu button along the bottom: they rise out of a band
// above it, fading in over their own height.
constexpr double kClearAbove = 536, kLineHeight = 30;

// The offset never changes after the list is built; a line's y on screen is the entity's mover
// plus this offset.
struct CreditLine {
    enum Placement { Centred, Left, Right, Signature };
    double offset;  // below the first line
    Placement placement;
    std::string text;
};

using P = CreditLine::Placement;

// A heading, then its names two to a row from 40 units below it.
void section(std::vector<CreditLine>& lines, double at, const char* heading, std::vector<const char*> names) {
    lines.push_back({at, P::Centred, heading});
    // Names are read in pairs without a check on the second, so the list must hold an even number
    // of them.
    for (size_t i = 0; i < names.size(); i += 2) {
        // i / 2 is the row: the 24 names under the heading at 920 fill 12 rows, from 960 to 1400.
        const double y = at + 40 + 40 * static_cast<double>(i / 2);
        lines.push_back({y, P::Left, names[i]});
        lines.push_back({y, P::Right, names[i + 1]});
    }
}

// Offsets are absolute, and each block starts 200 below the last line of the one before: the
// backers end at 1400, so "Music" is at 1600. Adding a row of names means moving every later
// offset down by 40.
std::vector<CreditLine> makeLines() {
    std::vector<CreditLine> lines{{0, P::Centred, "by QuilloGames"}};
    section(lines, 200, "Lead Programmers", {"Daniel Hart", "Laura Kemp"});
    section(lines, 440, "Sound Effects", {"Peter Novak", "Anna Brooks"});
    section(lines, 680, "Artwork", {"Sarah Lind", "Tom Weller"});
    section(lines, 920, "Our Crowdfunding Backers",
            {"Mark Ellis",    "Julia Berger", "Chris Dalton",  "Emma Fischer", "Sam Porter",   "Nina Haas",
             "Oliver Grant",  "Lisa Moreau",  "Ben Carter",    "Clara Vogel",  "Jack Morgan",  "Eva Lindqvist",
             "Lucas Romero",  "Mia Schultz",  "Ryan Fletcher", "Sophie Klein", "Adam Ward",    "Hanna Berg",
             "Leo Marsh",     "Ella Sanders", "Victor Lane",   "Grace Holm",   "Owen Price",   "Ruth Keller"});
    lines.push_back({1600, P::Centred, "Music"});
    lines.push_back({1640, P::Centred, "Martin Shaw"});
    section(lines, 1840, "Beta Testers",
            {"Paul Becker", "Alice Turner", "Henry Cole", "Ida Nilsson", "Jonas Wolf", "Karen Doyle", "Felix Brandt",
             "Maria Costa", "Simon Reid", "Tina Larsen"});
    section(lines, 2240, "Special Thanks", {"Robert Quinn", "Helen Ford"});
    lines.push_back({2480, P::Centred, "Dedicated To"});
    lines.push_back({2520, P::Centred, "our families, who let us play"});
    lines.push_back({2720, P::Centred, "Thank you to everyone"});
    lines.push_back({2760, P::Centred, "that has shown us support in"});
    lines.push_back({2800, P::Centred, "any form. We could not"});
    lines.push_back({2840, P::Centred, "have done this without you."});
    lines.push_back({2880, P::Signature, "-QuilloGames"});
    return lines;
}

const std::vector<CreditLine>& creditLines() {
    // Built on the first call and kept until the program ends, so drawing each frame does not
    // rebuild the strings and the returned reference stays valid.
    static const std::vector<CreditLine> lines = makeLines();
    return lines;
}

// Where a line of width `textWidth` starts in a room `roomWidth` wide.
double creditX(CreditLine::Placement placement, double roomWidth, double textWidth) {
    // The placements divide the width left over by the text. With a room of 800 and a text of 200,
    // 600 remain: centred starts at 300, left at 120, right at 480 and the signature at 400.
    const double room = roomWidth - textWidth;
    switch (placement) {
        case P::Centred: return room / 2;
        case P::Left: return room / 5;
        case P::Right: return 4 * room / 5;
        case P::Signature: return 2 * room / 3;
    }
    return 0;
}

}  // namespace

Kind goToCreditsKind() {
    Kind k = hoverButton(kinds::goToCredits, {sprites::credits_s, sprites::credits_si});
    k.releasedOver[kLeft] = [](Game& g, Entity&) {
        g.sound().play(sounds::menuclick_sfx);
        // On iOS this becomes "creditsRoom_ios".
        g.world.gotoRoom(forSystem(g, "creditsRoom"));
    };
    return k;
}

Kind creditsUpKind() {
    Kind k(kinds::credits_up);
    k.vars = VarTable::of<CreditsVars>().field("mover", &CreditsVars::mover).field("stopper", &CreditsVars::stopper);
    k.create = [](Game& g, Entity&, CreditsVars& v) {
        v.mover = g.world.roomHeight() + 25;  // the first line rises in from just below the screen
        v.stopper = kScroll;
    };
    // Any press holds the text still, one over a button of the room included.
    k.pressedAnywhere[kLeft] = [](Game&, Entity&, CreditsVars& v) { v.stopper = 0; };
    k.releasedAnywhere[kLeft] = [](Game&, Entity&, CreditsVars& v) { v.stopper = kScroll; };
    k.draw = [](Game& g, Entity&, CreditsVars& v) {
        Canvas& draw = g.draw();
        draw.setFont(fonts::creditsss);
        draw.setColour(kWhite);
        for (const CreditLine& line : creditLines()) {
            const double y = v.mover + line.offset;
            // A line at y = 506 or lower on the screen is invisible, at 491 half visible, and from
            // 476 upwards solid. The clamp holds the result between 0 and 1 outside that band.
            draw.setAlpha(std::clamp((kClearAbove - (y + kLineHeight)) / kLineHeight, 0.0, 1.0));
            draw.text(creditX(line.placement, g.world.roomWidth(), draw.textWidth(line.text)), y, line.text);
        }
        draw.resetColour();
        // Other drawing code may count on calibri being set, so the credits font is not left
        // behind.
        draw.setFont(fonts::calibri);
        // The text moves here, after the lines are drawn, so its speed is counted per draw.
        v.mover -= v.stopper;
    };
    return k;
}

}  // namespace quillo
