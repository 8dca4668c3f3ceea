/*
 * Pages through a fixed series of help pictures. The page number lives in the variables of the
 * next button's entity; the back button finds that entity and lowers the same number. Both then
 * swap the sprite of the help_o entity through show. Going forward from the last picture leaves
 * for the menu room.
 */
#include "menus/instructions.hpp"

#include <array>
#include <string>

#include "menus/names.hpp"
#include "state/game.hpp"
#include "state/names.hpp"

namespace quillo {
namespace {

constexpr Colour kCountColour{244, 241, 234};

// Every picture in order; `next` steps on one per release, and the release after the last goes back.
const std::array<SpriteName, 7> kPages = {sprites::help_s,         sprites::tut_doublejump, sprites::tut_sidejump,
                                          sprites::tut_rockets,    sprites::tut_chapters,   sprites::tut_hazards,
                                          sprites::thatsallfolks_s};
// Follows the array, so seven pictures give 6.
constexpr int kLastPage = static_cast<int>(kPages.size()) - 1;

// Without a help_o entity nothing happens. The page is not checked, so callers must keep it within
// 0 to kLastPage.
void show(Game& g, int page) {
    if (Entity* help = g.world.first(kinds::help_o)) help->setSprite(kPages[static_cast<size_t>(page)]);
}

}  // namespace

Kind nextKind() {
    Kind k(kinds::next);
    k.sprite = sprites::next_s;
    k.vars = VarTable::of<NextVars>().field("page", &NextVars::page);
    k.pressedOver[kLeft] = [](Game&, Entity& e) { e.setSprite(sprites::next_si); };
    k.pointerLeave = [](Game&, Entity& e) { e.setSprite(sprites::next_s); };
    k.releasedOver[kLeft] = [](Game& g, Entity& e, NextVars& v) {
        e.setSprite(sprites::next_s);
        const int page = ++v.page;
        // The seventh release makes the page 7, past the array, so this must return before show is
        // reached.
        if (page > kLastPage) {
            g.world.gotoRoom("menu");
            return;
        }
        show(g, page);
    };
    // The page count, centred under the picture.
    k.draw = [](Game& g, Entity& e, NextVars& v) {
        Canvas& draw = g.draw();
        draw.self(e);
        // Pages count from 0, hence the 1 added for the reader.
        const std::string count =
            "Page " + std::to_string(v.page + 1) + " of " + std::to_string(kPages.size());
        draw.setFont(fonts::calibri);
        draw.setColour(kCountColour);
        draw.text(400 - draw.textWidth(count) / 2, 442, count);
        draw.resetColour();
    };
    return k;
}

// One page back; on the first page it stands dimmed and does nothing.
Kind backKind() {
    Kind k(kinds::back);
    k.sprite = sprites::back_s;
    k.pressedOver[kLeft] = [](Game&, Entity& e) { e.setSprite(sprites::back_si); };
    k.pointerLeave = [](Game&, Entity& e) { e.setSprite(sprites::back_s); };
    k.releasedOver[kLeft] = [](Game& g, Entity& e) {
        e.setSprite(sprites::back_s);
        Entity* next = g.world.first(kinds::next);
        // Stops at page 0, so the number never goes negative and show gets a valid index.
        if (!next || next->vars(kinds::next).page == 0) return;
        show(g, --next->vars(kinds::next).page);
    };
    k.draw = [](Game& g, Entity& e) {
        Entity* next = g.world.first(kinds::next);
        // A missing next button dims this one as well, matching the release that then does
        // nothing.
        const double alpha = next && next->vars(kinds::next).page > 0 ? 1 : 0.4;
        g.draw().sprite(e.sprite(), e.x(), e.y(), 0, 1, 1, kWhite, alpha);
    };
    return k;
}

Kind helpKind() {
    Kind k(kinds::help_o);
    // The same picture as page 0 of kPages, so no call to show is needed at the start.
    k.sprite = sprites::help_s;
    return k;
}

}  // namespace quillo
