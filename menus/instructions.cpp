#include "menus/instructions.hpp"

#include <array>

#include "state/game.hpp"

namespace quillo {
namespace {

constexpr size_t kLeft = static_cast<size_t>(Button::Left);

// The pictures after the first, one per release; the release after the last goes back.
const std::array<const char*, 5> kPages = {"tut_doublejump", "tut_sidejump", "tut_rockets", "tut_chapters",
                                           "thatsallfolks_s"};

}  // namespace

Kind nextKind() {
    Kind k("next");
    k.sprite = "next_s";
    k.vars = VarTable::of<NextVars>().field("page", &NextVars::page);
    k.pressedOver[kLeft] = [](Game&, Entity& e) { e.setSprite("next_si"); };
    k.pointerLeave = [](Game&, Entity& e) { e.setSprite("next_s"); };
    k.releasedOver[kLeft] = [](Game& g, Entity& e) {
        e.setSprite("next_s");
        const int page = ++e.vars<NextVars>().page;
        if (page > static_cast<int>(kPages.size())) {
            g.world.gotoRoom("menu");
            return;
        }
        if (Entity* help = g.world.first("help_o")) help->setSprite(kPages[static_cast<size_t>(page - 1)]);
    };
    return k;
}

Kind helpKind() {
    Kind k("help_o");
    k.sprite = "help_s";
    return k;
}

}  // namespace quillo
