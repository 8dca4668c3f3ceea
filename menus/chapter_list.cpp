/*
 * Lists the chapters as clickable rows spread over pages, with a medal icon for each level. A room
 * start creates every row; in its create handler a row compares its own page with g.store.page and
 * destroys itself if they differ, otherwise it adds its icons. The page buttons therefore change
 * g.store.page first and restart the room after, which runs those handlers again. Releasing the
 * pointer on an open row writes the chapter and level into the store.
 */
#include "menus/chapter_list.hpp"

#include <array>
#include <string>

#include "menus/menu_button.hpp"
#include "menus/names.hpp"
#include "player/names.hpp"
#include "scoring/progress.hpp"
#include "state/catalogue.hpp"
#include "state/game.hpp"
#include "state/names.hpp"

namespace quillo {
namespace {

// Chapters 1 to 10 fall on page 1, 11 to 20 on page 2 and 21 to 30 on page 3.
constexpr int kRowsPerPage = 10;
// Must cover kChapters at kRowsPerPage rows each, as the next button stops here.
constexpr int kPages = 3;
// The page buttons' labels stand centred on them: one line of about 15 units, or two 12 apart.
constexpr double kPageButtonWidth = 64, kPageButtonHeight = 30, kLineHeight = 15, kLineStep = 12;

// Slot 0 is blank so that a chapter number is its own index.
const std::array<const char*, kChapters + 1> kTitles = {
    "",
    "Chapter 1: Learning To Jump",
    "Chapter 2: Things That Shoot",
    "Chapter 3: Is That Block Red?",
    "Chapter 4: Lessons Learned",
    "Chapter 5: Chains And Jumps",
    "Chapter 6: Things That Kill",
    "Chapter 7: Things That Bounce",
    "Chapter 8: Warming Up",
    "Chapter 9: Take Care",
    "Chapter 10: Mix It Up",
    "Chapter 11: Things That Shoot Back",
    "Chapter 12: Hunted By Machines",
    "Chapter 13: Things That Fall",
    "Chapter 14: In The Fast Lane",
    "Chapter 15: Bell Curve",
    "Chapter 16: Falling Stairs",
    "Chapter 17: Things That Burn",
    "Chapter 18: Skills Required",
    "Chapter 19: Broken Record",
    "Chapter 20: Eggshells",
    "Chapter 21: Take A Moment",
    "Chapter 22: Movement",
    "Chapter 23: The Pressure",
    "Chapter 24: Decisions",
    "Chapter 25: Have Some Fun",
    "Chapter 26: Fight The Dragon",
    "Chapter 27: Rockets",
    "Chapter 28: Thank You",
    "Chapter 29: Needs A Name",
    "Chapter 30: Backer's Delight",
};

// By medal: the kind that shows it on a row and its picture.
const std::array<KindName, 5> kIcons = {kinds::nomedal, kinds::bronze, kinds::silver, kinds::gold, kinds::plat};
// Same order as kIcons, because medalIconKind takes the name and the picture with one index.
const std::array<SpriteName, 5> kIconPictures = {sprites::nomedalicon_s, sprites::bronzeicon_s, sprites::silvericon_s,
                                                 sprites::goldicon_s, sprites::platicon_s};

// The first three chapters are always open; the others once the group before has enough wins.
bool alwaysOpen(int chapter) { return chapter <= 3; }

// Records the choice without changing rooms, and starts the chapter at level 1.
void choose(Game& g, Entity& e, int chapter) {
    e.setSprite(sprites::levelselect_s);
    g.store.chapter = chapter;
    g.store.lvl = 1;
}

}  // namespace

// The range test keeps a number such as 0 or 31 from indexing past the titles.
const char* chapterTitle(int chapter) {
    return chapter >= 1 && chapter <= kChapters ? kTitles[static_cast<size_t>(chapter)] : "";
}

// The chapter is captured by value in each handler, so one function serves every row; chapter 4
// gives the name ch4_levels.
Kind chapterRowKind(int chapter) {
    Kind k(KindName("ch" + std::to_string(chapter) + "_levels"));
    k.sprite = sprites::levelselect_s;
    // The rows always open keep no lock of their own to show.
    k.vars = alwaysOpen(chapter) ? VarTable(VarTable::of<ChapterRowVars>())
                                 : VarTable(VarTable::of<ChapterRowVars>().field("unlocked", &ChapterRowVars::unlocked));
    k.create = [chapter](Game& g, Entity& e, ChapterRowVars& v) {
        const Store& s = g.store;
        // Read once per row creation. Rows 1 to 3 leave the field at 0, so other code has to ask
        // alwaysOpen before trusting it.
        if (!alwaysOpen(chapter)) v.unlocked = isChapterUnlocked(s, chapter);
        // The room holds every row; only the page on show keeps its own.
        if ((chapter - 1) / kRowsPerPage + 1 != s.page) {
            // Returning at once matters: a row of another page must not leave its icons behind.
            g.world.destroy(e);
            return;
        }
        for (int level = 1; level <= kLevels; ++level) {
            if (levelRoom(chapter, level).empty()) continue;  // no slot where there is no level
            const int medal = s.score[static_cast<size_t>(chapter)][static_cast<size_t>(level)];
            // Other stored values get no icon, which also keeps the index inside kIcons. Level 3
            // lands at x = 640 + 32 * 2 = 704.
            if (medal >= 0 && medal <= 4)
                g.world.create(kIcons[static_cast<size_t>(medal)], 640 + 32 * (level - 1), e.y());
        }
    };
    if (alwaysOpen(chapter)) {
        k.pressedOver[kLeft] = [](Game&, Entity& e) { e.setSprite(sprites::levelselect_si); };
        k.pointerLeave = [](Game&, Entity& e) { e.setSprite(sprites::levelselect_s); };
        k.releasedOver[kLeft] = [chapter](Game& g, Entity& e) { choose(g, e, chapter); };
    } else {
        k.releasedOver[kLeft] = [chapter](Game& g, Entity& e, ChapterRowVars& v) {
            // A locked row ignores the release.
            if (v.unlocked == 1) choose(g, e, chapter);
        };
    }
    k.draw = [chapter](Game& g, Entity& e, ChapterRowVars& v) {
        Canvas& draw = g.draw();
        draw.setFont(fonts::calibri);
        if (alwaysOpen(chapter) || v.unlocked == 1) {
            draw.self(e);
            draw.text(e.x() + 5, e.y() + 5, chapterTitle(chapter));
        } else {
            // The locked picture replaces the row's own sprite, and the text shows the number but
            // withholds the title.
            draw.sprite(sprites::levelselectno_s, e.x(), e.y());
            draw.text(e.x() + 40, e.y() + 5, "Chapter " + std::to_string(chapter) + ": Locked");
        }
    };
    return k;
}

Kind nextPageKind() {
    Kind k(kinds::nextpage);
    k.sprite = sprites::pagebutton_s;
    k.releasedOver[kLeft] = [](Game& g, Entity&) {
        // The button still exists on the last page, so both the release and the drawing have to
        // check for it.
        if (g.store.page == kPages) return;
        addHeld(g.store.page, 1);
        // The new page must be stored before this, since the rows read it as they are created.
        g.world.restartRoom();
    };
    k.draw = [](Game& g, Entity& e) {
        if (g.store.page == kPages) return;
        g.draw().self(e);
        const double w = g.draw().textWidth("Next Page");
        g.draw().text(e.x() + (kPageButtonWidth - w) / 2, e.y() + (kPageButtonHeight - kLineHeight) / 2, "Next Page");
    };
    return k;
}

Kind prevPageKind() {
    Kind k(kinds::prevpage);
    k.sprite = sprites::pagebutton_s;
    k.releasedOver[kLeft] = [](Game& g, Entity&) {
        if (g.store.page == 1) return;
        --g.store.page;
        g.world.restartRoom();
    };
    k.draw = [](Game& g, Entity& e) {
        if (g.store.page == 1) return;
        g.draw().self(e);
        // Two lines take 12 + 15 = 27 units, so the text starts (30 - 27) / 2 = 1.5 below the
        // button's top.
        g.draw().wrappedText(e.x() + kPageButtonWidth / 2, e.y() + (kPageButtonHeight - kLineStep - kLineHeight) / 2,
                             "Previous Page", kLineStep, 40, true);
    };
    return k;
}

// The medal must be 0 to 4; neither array lookup is checked.
Kind medalIconKind(int medal) {
    Kind k(kIcons[static_cast<size_t>(medal)]);
    k.sprite = kIconPictures[static_cast<size_t>(medal)];
    return k;
}

Kind toChaptersKind() {
    Kind k = hoverButton(kinds::to_chapters, {sprites::chapters_s, sprites::chapters_si});
    k.releasedOver[kLeft] = [](Game& g, Entity&) {
        g.sound().play(sounds::menuclick_sfx);
        g.world.gotoRoom("chapterlist");
    };
    return k;
}

}  // namespace quillo
