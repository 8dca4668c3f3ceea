/*
 * Creating the dialog entity creates its buttons and calls pause on the entities tagged pausable.
 * From then on the buttons act by themselves: No takes the dialog apart and calls resume, Yes
 * saves and changes rooms, and the explore button flips a variable on the followme entity. The
 * restart button is built by the scoring code, but it is placed, moved and removed here. The
 * dialog's draw step keeps the card and its buttons in their place in the view.
 */
#include "player/pause_dialog.hpp"

#include "elements/names.hpp"
#include "menus/names.hpp"
#include "player/followme.hpp"
#include "player/names.hpp"
#include "scoring/cards.hpp"
#include "scoring/names.hpp"
#include "state/game.hpp"
#include "state/save_file.hpp"

namespace quillo {
namespace {


// Each pausable kind says how it stops and goes on.
void freezeHazards(Game& g) {
    for (Entity* e : g.world.all(tags::pausable)) e->kind().pause(g, *e);
}

void resumeHazards(Game& g) {
    for (Entity* e : g.world.all(tags::pausable)) e->kind().resume(g, *e);
}

void removeAll(Game& g, const KindName& kind) {
    for (Entity* e : g.world.all(kind)) g.world.destroy(*e);
}

Kind dialogButton(const KindName& name, const SpriteName& sprite) {
    Kind k(name);
    k.sprite = sprite;
    k.depth = -101;
    return k;
}

}  // namespace

Kind pauseDialogKind() {
    Kind k(kinds::yousure);
    k.sprite = sprites::yousure_s;
    k.depth = -100;
    k.create = [](Game& g, Entity& e) {
        const double x = e.x() + 64;
        // The button rows are 48 apart; away from iOS the top one, at 104, stays empty.
        if (g.store.os == OsKind::Ios) g.world.create(kinds::explore_lvl, x, e.y() + 104);
        g.world.create(kinds::restart, x, e.y() + 152);
        g.world.create(kinds::yousureNO, x, e.y() + 200);
        g.world.create(kinds::yousureYES, x, e.y() + 248);
        g.world.create(kinds::pausesettings, e.x() + 260, e.y() + 76);
        freezeHazards(g);
    };
    // Drawn after the view has followed the figure (or the drag), so it never lags behind it.
    k.draw = [](Game& g, Entity& e) {
        // A button that create makes must be named here, or it stays behind when the view scrolls.
        // A kind with no entity, such as explore_lvl away from iOS, adds nothing.
        keepCardInView(g, e, {kinds::explore_lvl, kinds::restart, kinds::yousureNO, kinds::yousureYES, kinds::pausesettings});
        g.draw().self(e);
    };
    k.timer[kCloseTimer] = [](Game& g, Entity& e) { g.world.destroy(e); };
    return k;
}

Kind pauseNoKind() {
    Kind k = dialogButton(kinds::yousureNO, sprites::yousureNO_s);
    k.releasedOver[kLeft] = [](Game& g, Entity& e) {
        g.sound().play(sounds::menuclick_sfx);
        if (g.store.os == OsKind::Ios) removeAll(g, kinds::explore_lvl);
        removeAll(g, kinds::yousureYES);
        // The dialog's picture stays for 5 more frames, and while it is there nothing jumps or opens.
        if (Entity* dialog = g.world.first(kinds::yousure)) dialog->setTimer(kCloseTimer, 5);
        removeAll(g, kinds::restart);
        removeAll(g, kinds::pausesettings);
        // The hazards go on at once, while the dialog's picture is still waiting for its timer.
        resumeHazards(g);
        g.world.destroy(e);
    };
    return k;
}

Kind pauseYesKind() {
    Kind k = dialogButton(kinds::yousureYES, sprites::yousureYES_s);
    k.releasedOver[kLeft] = [](Game& g, Entity&) {
        g.sound().play(sounds::menuclick_sfx);
        saveGame(g);
        g.world.gotoRoom(g.store.os == OsKind::Ios ? "normalmode_ios" : "normalmode");
    };
    return k;
}

Kind exploreButtonKind() {
    Kind k = dialogButton(kinds::explore_lvl, sprites::ExploreLvl_s);
    k.step = [](Game& g, Entity& e) {
        // The picture is set from onquillo in each step, so the release below only has to flip the
        // variable.
        if (Entity* target = g.world.first(kinds::followme))
            e.setSprite(target->vars(kinds::followme).onquillo == 0 ? sprites::ExploreLvl_si : sprites::ExploreLvl_s);
    };
    k.releasedOver[kLeft] = [](Game& g, Entity&) {
        g.sound().play(sounds::menuclick_sfx);
        if (Entity* target = g.world.first(kinds::followme)) {
            // A reference, so the flip is written to the followme entity itself; a value other
            // than 1 becomes 1.
            int& onquillo = target->vars(kinds::followme).onquillo;
            onquillo = onquillo == 1 ? 0 : 1;
        }
    };
    return k;
}

}  // namespace quillo
