// The credits: their button on the title menu and the text that scrolls up the screen.
#pragma once

#include <string>
#include <vector>

#include "engine/kind.hpp"

namespace quillo {

struct CreditsVars : KindVars {
    double mover = 0;    // y of the first line
    double stopper = 0;  // units per frame the text rises
};

struct CreditLine {
    enum Placement { Centred, Left, Right, Signature };
    double offset;  // below the first line
    Placement placement;
    std::string text;
};

const std::vector<CreditLine>& creditLines();
// Where a line of width `textWidth` starts in a room `roomWidth` wide.
double creditX(CreditLine::Placement placement, double roomWidth, double textWidth);

Kind goToCreditsKind();
Kind creditsUpKind();

}  // namespace quillo
