#include "menus/kinds.hpp"

#include "menus/credits.hpp"
#include "menus/instructions.hpp"
#include "menus/level_select.hpp"
#include "menus/title_menu.hpp"

namespace quillo {

void addMenuKinds(KindRegistry& kinds) {
    for (Kind (*make)() : {playKind, optionsKind, instructKind, toMenuKind, titleKind, waitKind, clearSavesKind,
                           pleaseRestartKind, optionsPageKind, mainChapterKind, leftArrowKind, rightArrowKind,
                           lvlSelectMenuKind, goToCreditsKind, creditsUpKind, nextKind, helpKind})
        kinds.add(make());
    for (int level = 1; level <= 5; ++level) kinds.add(levelButtonKind(level));
}

}  // namespace quillo
