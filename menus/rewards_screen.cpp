/*
 * Builds the kinds for the laser pickers and the reward switches. Each public function fills a
 * Laser or a Reward and hands it to picker or rewardSwitch, whose handlers keep their own copy of
 * it. The pointer handlers check the lock and then write the choice into g.store, and the draw
 * handlers read it back from there, so the store alone says which laser or reward is on. A click
 * on a locked entry plays the bounce sound and leaves the choice as it was.
 */
#include "menus/rewards_screen.hpp"

#include <string>
#include <vector>

#include "elements/names.hpp"
#include "menus/names.hpp"
#include "player/names.hpp"
#include "scoring/progress.hpp"
#include "state/game.hpp"
#include "state/names.hpp"

namespace quillo {
namespace {

// The screen's texts stand on its dark background.
constexpr Colour kTextColour{244, 241, 234};

using Condition = bool (*)(const Store&);

// The chapter is a template argument, so each use is a plain function that fits Condition. It
// indexes chmax directly: chapterComplete<4> reads chmax[4], and any value but 5 counts as not
// finished.
template <int Chapter>
bool chapterComplete(const Store& s) {
    return s.chmax[Chapter] == 5;
}
bool always(const Store&) { return true; }
bool allGold(const Store& s) { return achievedScore(s, 3) == 1; }
bool allPlatinum(const Store& s) { return achievedScore(s, 4) == 1; }

// Places the text 40 right of and 8 below the entity's position, then sets the colour back to
// black so that later drawing does not inherit the pale one. The font stays set.
void label(Game& g, const Entity& e, const std::string& text) {
    Canvas& draw = g.draw();
    draw.setFont(fonts::calibri);
    draw.setColour(kTextColour);
    draw.text(e.x() + 40, e.y() + 8, text);
    draw.setColour(kBlack);
}

struct Laser {
    KindName kind;
    SpriteName picture;
    const char* value;
    Condition available;
    const char* name;
    const char* lockedText;
};

// Pickers act on the press, and read their condition live.
Kind picker(const Laser& l) {
    Kind k(l.kind);
    k.sprite = l.picture;
    k.pressedOver[kLeft] = [l](Game& g, Entity&) {
        if (!l.available(g.store)) {
            g.sound().play(sounds::bounce_sfx);
            return;
        }
        g.store.laser = l.value;
        g.sound().play(sounds::menuclick_sfx);
    };
    k.draw = [l](Game& g, Entity& e) {
        // Asked again at each draw, so a picker opens up as soon as its condition holds. The early
        // return also keeps the checkmark off a locked laser, even if the store names it.
        if (!l.available(g.store)) {
            g.draw().sprite(sprites::locked_s, e.x(), e.y());
            label(g, e, l.lockedText);
            return;
        }
        g.draw().self(e);
        label(g, e, l.name);
        if (g.store.laser == l.value) g.draw().sprite(sprites::checkmark_s, e.x() - 32, e.y());
    };
    return k;
}

struct Reward {
    KindName kind;
    // A pointer to a member of Store, so one set of handlers serves a different flag for each
    // switch.
    bool Store::*setting;
    Condition available;
    const char* lockedText;
    const char* onText;
    const char* offText;
    std::vector<bool Store::*> turnsOff;  // the other hair styles: at most one is worn
};

// Switches act on the release, and fix their lock when the screen opens.
Kind rewardSwitch(const Reward& r) {
    Kind k(r.kind);
    k.sprite = sprites::lockedswitch_s;
    k.vars = VarTable::of<RewardSwitchVars>().field("locked", &RewardSwitchVars::locked);
    k.create = [r](Game& g, Entity&, RewardSwitchVars& v) { v.locked = r.available(g.store) ? 0 : 1; };
    // Switching on clears the flags in turnsOff: with Big Hair on, a release on the mohawk switch
    // leaves mohawk true and bfroon false. Switching off leaves the others alone.
    k.releasedOver[kLeft] = [r](Game& g, Entity&, RewardSwitchVars& v) {
        if (v.locked == 1) {
            g.sound().play(sounds::bounce_sfx);
            return;
        }
        g.sound().play(sounds::menuclick_sfx);
        bool& setting = g.store.*r.setting;
        setting = !setting;
        if (setting)
            for (bool Store::*other : r.turnsOff) g.store.*other = false;
    };
    k.draw = [r](Game& g, Entity& e, RewardSwitchVars& v) {
        bool& setting = g.store.*r.setting;
        // A reward switched on in an edited file is switched off while it is still locked.
        if (v.locked == 1) setting = false;
        const bool locked = v.locked == 1;
        const SpriteName& look = locked    ? sprites::lockedswitch_s
                                 : setting ? sprites::rewardswitchON_s
                                           : sprites::rewardswitchOFF_s;
        g.draw().sprite(look, e.x(), e.y());
        label(g, e, locked ? r.lockedText : setting ? r.onText : r.offText);
    };
    return k;
}

}  // namespace

Kind greenLaserKind() { return picker({kinds::greenlas, sprites::greenlas_s, "c_lime", always, "Green Laser", ""}); }
// The chapter stands twice in each locked laser's entry, in the condition and in the text, and the
// two must change together.
Kind redLaserKind() {
    return picker({kinds::redlas, sprites::redlas_s, "c_red", chapterComplete<1>, "Red Laser", "Red Laser: finish all of chapter 1"});
}
Kind pinkLaserKind() {
    return picker({kinds::pinklas, sprites::pinklas_s, "c_pink", chapterComplete<2>, "Pink Laser", "Pink Laser: finish all of chapter 2"});
}
Kind blueLaserKind() {
    return picker({kinds::bluelas, sprites::bluelas_s, "c_blue", chapterComplete<4>, "Blue Laser", "Blue Laser: finish all of chapter 4"});
}
Kind purpleLaserKind() {
    return picker({kinds::purplelas, sprites::purplelas_s, "c_purple", chapterComplete<7>, "Purple Laser", "Purple Laser: finish all of chapter 7"});
}
Kind blackLaserKind() {
    return picker(
        {kinds::blacklas, sprites::blacklas_s, "c_black", chapterComplete<10>, "Impossible Laser", "Impossible Laser: finish all of chapter 10"});
}

// With an empty turnsOff list, this mode can be on together with the rocket mode and a hair style.
Kind destroyerSwitchKind() {
    return rewardSwitch({kinds::destroyerSwitch, &Store::destroyerMode, allGold, "Destruction Mode: gold on every level of chapters 1 to 28",
                         "Destruction Mode: ON", "Destruction Mode: OFF", {}});
}
Kind rocketSwitchKind() {
    return rewardSwitch({kinds::rocketSwitch, &Store::manyrockets, allPlatinum, "Rocket Mode: platinum on every level of chapters 1 to 28", "Rocket Mode: ON",
                         "Rocket Mode: OFF", {}});
}
// The three hair switches name each other in turnsOff, which keeps at most one on. A further style
// would have to join each of these lists as well as bring its own.
Kind mohawkSwitchKind() {
    return rewardSwitch({kinds::mohawkSwitch, &Store::mohawk, chapterComplete<20>, "Mohawk: finish all of chapter 20", "Mohawk Mode: ON",
                         "Mohawk Mode: OFF", {&Store::bfroon, &Store::cfroon}});
}
Kind bfroSwitchKind() {
    return rewardSwitch({kinds::bfroSwitch, &Store::bfroon, chapterComplete<14>, "Big Hair: finish all of chapter 14", "Big Hair: ON",
                         "Big Hair: OFF", {&Store::mohawk, &Store::cfroon}});
}
Kind cfroSwitchKind() {
    return rewardSwitch({kinds::cfroSwitch, &Store::cfroon, chapterComplete<17>, "Rainbow Hair: finish all of chapter 17", "Rainbow Hair: ON",
                         "Rainbow Hair: OFF", {&Store::bfroon, &Store::mohawk}});
}

}  // namespace quillo
