/*
 * Registers the menu kinds by calling each one's maker function and handing the result to the
 * registry.
 */
#include "menus/kinds.hpp"

#include "menus/chapter_list.hpp"
#include "menus/credits.hpp"
#include "menus/firework.hpp"
#include "player/hair.hpp"
#include "menus/instructions.hpp"
#include "menus/level_select.hpp"
#include "menus/rewards_screen.hpp"
#include "menus/settings_card.hpp"
#include "menus/title_menu.hpp"

namespace quillo {

void addMenuKinds(KindRegistry& kinds) {
    // Makers without arguments share one function pointer type and can sit in this list; those
    // that take a number are called in the loops below.
    for (Kind (*make)() : {playKind, optionsKind, instructKind, toMenuKind, titleKind, waitKind, clearSavesKind,
                           pleaseRestartKind, optionsPageKind, mainChapterKind, leftArrowKind, rightArrowKind,
                           lvlSelectMenuKind, goToCreditsKind, creditsUpKind, nextKind, backKind, helpKind, greenLaserKind, redLaserKind,
                           pinkLaserKind, blueLaserKind, purpleLaserKind, blackLaserKind, destroyerSwitchKind,
                           rocketSwitchKind, mohawkSwitchKind, bfroSwitchKind, cfroSwitchKind, froKind, nextPageKind, prevPageKind,
                           toChaptersKind, fireworkKind, settingsCardKind, settingsGearKind, pauseSettingsKind})
        kinds.add(make());
    for (int level = 1; level <= 5; ++level) kinds.add(levelButtonKind(level));
    // The range must match the chapters that have titles and rows.
    for (int chapter = 1; chapter <= 30; ++chapter) kinds.add(chapterRowKind(chapter));
    // Starts at 0, unlike the other loops, because medal 0 has an icon of its own.
    for (int medal = 0; medal <= 4; ++medal) kinds.add(medalIconKind(medal));
    for (int segment = 1; segment <= 5; ++segment) kinds.add(mohawkSegmentKind(segment));
}

}  // namespace quillo
