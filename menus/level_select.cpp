/*
 * Runs the screen where a chapter is stepped through and one of its levels is entered. The chapter
 * on show is g.store.chapter, which the plate restores from lastchapter shortly after the room
 * opens and the arrows change. Level buttons keep a copy of their medal, and the first one a copy
 * of the chapter's lock, so whoever changes the chapter must call refreshButtons. That arms a
 * timer on each button, whose handler reads the store again. Drawing and releases then work from
 * these copies and the store together.
 */
#include "menus/level_select.hpp"

#include <array>
#include <cmath>
#include <string>

#include "elements/names.hpp"
#include "menus/names.hpp"
#include "menus/title_menu.hpp"
#include "player/names.hpp"
#include "scoring/medals.hpp"
#include "scoring/progress.hpp"
#include "state/catalogue.hpp"
#include "state/game.hpp"
#include "state/names.hpp"
#include "state/save_file.hpp"

namespace quillo {

constexpr int kOpenTimer = 0;
namespace {

constexpr int kRefreshTimer = 0;
// The right arrow's bound, lower than the number of chapters with titles.
constexpr int kLastArrowChapter = 28;
constexpr int kShakeFrames = 12;

// Slot 0 is a blank name so that levels 1 to 5 index directly.
const std::array<KindName, 6> kButtonKinds = {KindName(),        kinds::lvl_one,  kinds::lvl_two,
                                             kinds::lvl_three, kinds::lvl_four, kinds::lvl_five};

// The buttons are not updated at once: each gets a timer of 1 and reads the store when it fires.
void refreshButtons(Game& g) {
    for (int level = 1; level <= kLevels; ++level)
        for (Entity* b : g.world.all(kButtonKinds[static_cast<size_t>(level)])) b->setTimer(kRefreshTimer, 1);
}

bool levelOpen(const Store& s, int level) {
    // The range test comes first to protect the lookup in chmax. With a chmax of 2, level 3 is
    // open and level 4 is not.
    return level == 1 || (s.chapter >= 1 && s.chapter <= kChapters && s.chmax[static_cast<size_t>(s.chapter)] >= level - 1);
}

bool shownLocked(const Store& s, const LevelButtonVars& v, int level) {
    const bool shown = s.chapter >= 1 && s.chapter <= kChapters;
    // Level 1 goes by its copy from the last refresh, the others by the store as it is now. With
    // no valid chapter, levels 2 to 5 do not count as locked; drawing leaves them out instead.
    return level == 1 ? v.unlocked != 1 : shown && !levelOpen(s, level);
}

// Both pointer buttons step the chapter; the buttons refresh and the file is saved even at a bound.
Kind arrow(const KindName& name, const SpriteName& look, int by, int bound) {
    Kind k(name);
    k.sprite = look;
    auto act = [by, bound](Game& g, Entity&) {
        g.sound().play(sounds::menuclick_sfx);
        if (g.store.chapter != bound) {
            addHeld(g.store.chapter, by);
            // Keeps the step for the next visit, when the plate copies lastchapter back into
            // chapter.
            g.store.lastchapter = g.store.chapter;
        }
        refreshButtons(g);
        saveGame(g);
    };
    k.releasedOver[kLeft] = act;
    k.releasedOver[kRight] = act;
    return k;
}

// The medal icon under a level button whose position is its top left corner.
void drawMedal(Game& g, const Entity& button, int medal) {
    static const std::array<SpriteName, 5> kIcons = {sprites::nomedal_s, sprites::bronze_small, sprites::silver_small,
                                                     sprites::gold_small, sprites::plat_small};
    // Keeps the lookup below inside the five pictures.
    if (medal < 0 || medal > 4) return;
    const Box& b = button.box();
    g.draw().sprite(kIcons[static_cast<size_t>(medal)], button.x() + (b.right - b.left) / 2 - 24,
                    button.y() + (b.bottom - b.top) + 2);
}

}  // namespace

std::string bestJumpsLine(const Store& s, int chapter, int level) {
    if (chapter < 1 || chapter > kChapters || level < 1 || level > kLevels) return "";
    const int best = s.bestjumps[static_cast<size_t>(chapter)][static_cast<size_t>(level)];
    // A negative count means there is no win to show, while 0 is a real result and reads "Best: 0
    // jumps".
    if (best < 0) return "";
    return "Best: " + std::to_string(best) + (best == 1 ? " jump" : " jumps");
}

Kind mainChapterKind() {
    Kind k(kinds::MainChapter);
    k.sprite = sprites::chapterplate_s;
    k.create = [](Game&, Entity& e) { e.setTimer(kOpenTimer, 1); };
    k.timer[kOpenTimer] = [](Game& g, Entity&) {
        g.store.chapter = g.store.lastchapter;
        // The buttons set their own first timer on creation and may have read the old chapter, so
        // they are asked to read again.
        refreshButtons(g);
    };
    k.draw = [](Game& g, Entity& e) {
        Canvas& draw = g.draw();
        draw.self(e);
        draw.setFont(fonts::gothic_large);
        const int chapter = g.store.chapter;
        // Numbers from 10 up are wider and start further left.
        draw.text(e.x() - (chapter < 10 ? 30 : 65), e.y() - 60, std::to_string(chapter));
        // The level buttons draw their labels without choosing a font, so the large one must not
        // stay set.
        draw.setFont(fonts::calibri);
    };
    return k;
}

Kind leftArrowKind() { return arrow(kinds::leftArrow, sprites::arrowL_s, -1, 1); }
Kind rightArrowKind() { return arrow(kinds::rightArrow, sprites::arrowR_s, +1, kLastArrowChapter); }

Kind levelButtonKind(int level) {
    Kind k(kButtonKinds[static_cast<size_t>(level)]);
    k.sprite = sprites::lvlselect_s;
    k.vars = level == 1 ? VarTable(VarTable::of<LevelButtonVars>()
                                       .field("medal", &LevelButtonVars::medal)
                                       .field("unlocked", &LevelButtonVars::unlocked))
                        : VarTable(VarTable::of<LevelButtonVars>().field("medal", &LevelButtonVars::medal));
    k.create = [level](Game& g, Entity& e) {
        e.setTimer(kRefreshTimer, 1);
        // Tied to one button so that five of them do not each start the music.
        if (level == 1) startMenuMusic(g);
    };
    k.timer[kRefreshTimer] = [level](Game& g, Entity&, LevelButtonVars& v) {
        v.medal = getScore(g.store, g.store.chapter, level);
        if (level == 1) v.unlocked = isChapterUnlocked(g.store, g.store.chapter);
    };
    k.releasedOver[kLeft] = [level](Game& g, Entity&, LevelButtonVars& v) {
        Store& s = g.store;
        // A locked button answers with a muted click and a shake instead of the ordinary click.
        if (shownLocked(s, v, level)) {
            g.sound().play(sounds::lockedclick_sfx);
            v.shake = kShakeFrames;
        } else {
            g.sound().play(sounds::menuclick_sfx);
        }
        const bool open = level == 1 ? v.unlocked == 1 : levelOpen(s, level);
        // An empty room name stands for both a closed level and one that does not exist, so a
        // single test covers them.
        const std::string room = open ? levelRoom(s.chapter, level) : std::string();
        if (!room.empty()) {
            s.lvl = level;
            g.world.gotoRoom(room);
        } else if (level == 2 && (s.chapter < 1 || s.chapter > kLastArrowChapter)) {
            // Reached from button 2 when there is no room to enter and the chapter lies outside 1
            // to 28.
            g.sound().play(sounds::bounce_sfx);
        }
    };
    k.draw = [level](Game& g, Entity& e, LevelButtonVars& v) {
        Canvas& draw = g.draw();
        const Store& s = g.store;
        const bool shown = s.chapter >= 1 && s.chapter <= kChapters;
        if (shownLocked(s, v, level)) {
            // The swing shrinks with the frames left: at most 4 units at 12, 2 at 6 and about 0.33
            // at the last. Only the drawn picture shifts; the entity stays in place.
            const double shake = v.shake > 0 ? 4 * std::sin(v.shake * 1.9) * v.shake / kShakeFrames : 0;
            // Counted down per draw, so the shake lasts 12 draws.
            if (v.shake > 0) --v.shake;
            draw.sprite(sprites::lvlselectnewlocked_s, e.x() + shake, e.y());
            return;
        }
        // Without a valid chapter there is nothing to label on levels 2 to 5.
        if (level != 1 && !shown) return;
        // Level 1 keeps its medal slot while no chapter is chosen yet, but not its face.
        if (s.chapter != 0) {
            draw.self(e);
            draw.text(e.x() + 50, e.y() + 5, "Level " + std::to_string(level));
            const std::string best = bestJumpsLine(s, s.chapter, level);
            const Box& b = e.box();
            draw.text(e.x() + ((b.right - b.left) - draw.textWidth(best)) / 2, e.y() + 29, best);
        }
        drawMedal(g, e, v.medal);
    };
    return k;
}

Kind lvlSelectMenuKind() {
    Kind k(kinds::lvlSelectMenu);
    k.draw = [](Game& g, Entity& e) {
        if (isChapterUnlocked(g.store, g.store.chapter) == 0) {
            g.draw().setFont(fonts::calibri);
            g.draw().text(e.x(), e.y(), "Locked: Beat More Levels");
        }
    };
    return k;
}

}  // namespace quillo
