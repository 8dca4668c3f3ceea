/*
 * Builds four hint kinds from one recipe, `hintKind`; they differ only in name, text and box size.
 * Each step lowers the dark layer's opacity; each draw lays down that layer, then the box, then
 * the text, so the words stay readable above both. Box and text are placed from the view's corner
 * and move along with it.
 */
#include "player/hints.hpp"

#include <vector>

#include "player/names.hpp"
#include "state/game.hpp"
#include "state/names.hpp"

namespace quillo {
namespace {

struct Line {
    double x, y;
    const char* text;
};

struct Hint {
    KindName kind;
    std::vector<Line> lines;
    double width;  // 0: the first line's width in calibri, plus 10
    double height;
};

Kind hintKind(const Hint& hint) {
    Kind k(hint.kind);
    k.depth = -400;
    k.vars = VarTable::of<HintVars>().field("alp", &HintVars::alp);
    k.step = [](Game&, Entity&, HintVars& v) {
        double& alp = v.alp;
        if (alp > 0) alp -= 0.02;
        if (alp < 1e-9) alp = 0;  // 40 steps of 0.02 land on 0 exactly, not a rounding error below it
    };
    // Captured by value: the Hint passed in is a temporary and is gone by the time anything is
    // drawn.
    k.draw = [hint](Game& g, Entity&, HintVars& v) {
        Canvas& draw = g.draw();
        draw.setFont(fonts::calibri);
        const ViewRect view = g.world.viewRect();
        // Only the first line is measured, so a hint with width 0 needs its longest line first.
        // The font is set before this because the measure depends on it.
        const double width = hint.width > 0 ? hint.width : draw.textWidth(hint.lines.front().text) + 10;
        draw.setColour(kBlack);
        draw.setAlpha(v.alp);
        draw.rect(-10, -10, g.world.roomWidth() + 10, g.world.roomHeight() + 10, true);
        // The box keeps this opacity while the layer behind it fades.
        draw.setAlpha(0.8);
        draw.rect(view.x, view.y, view.x + width, view.y + hint.height, true);
        draw.setAlpha(1);
        draw.setColour(kWhite);
        draw.rect(view.x, view.y, view.x + width, view.y + hint.height, false);
        for (const Line& l : hint.lines) draw.text(view.x + l.x, view.y + l.y, l.text);
        draw.resetColour();
    };
    return k;
}

}  // namespace

Kind clickToJumpKind() { return hintKind({kinds::click_to_jump, {{5, 20, "Tap and hold to aim your jump."}}, 0, 64}); }

Kind thenHereToJumpKind() {
    return hintKind({kinds::then_here_to_jump,
                     {{5, 5, "Tap and hold to aim your jump."},
                      {5, 20, "Then tap again at highest"},
                      {5, 35, "point to jump higher."}},
                     0,
                     64});
}

Kind changeModeKind() {
    return hintKind({kinds::change_mode,
                     {{5, 5, "To switch to shoot mode, hit"},
                      {5, 20, "the Switch Mode button. Then"},
                      {5, 35, "tap and hold to aim."}},
                     220,
                     64});
}

Kind aimgoneKind() {
    return hintKind({kinds::aimgone,
                     {{7, 3, "You can turn off jump"},
                      {7, 18, "prediction at any moment in "},
                      {7, 33, "the chapter selection menu."},
                      {7, 48, "Remember to double jump."}},
                     220,
                     77});
}

}  // namespace quillo
