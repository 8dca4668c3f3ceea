/*
 * Places cards relative to the view and runs the confirm card with its Yes and No. openConfirm
 * creates the card and stores its question, its action as text and its offset in the view; the
 * card's create step adds the two buttons, and its draw step moves all three when the view has
 * scrolled. Yes reads the stored action back and carries it out, and both buttons close the card
 * through closeConfirm.
 */
#include "scoring/cards.hpp"

#include "player/names.hpp"
#include "state/game.hpp"
#include "state/names.hpp"
#include "state/save_file.hpp"

namespace quillo {

constexpr int kGoneTimer = 0;
namespace {

constexpr double kCardTop = 64;
constexpr double kButtonInset = 64;
constexpr double kNoOffset = 100, kYesOffset = 148;
constexpr Colour kBone{244, 241, 234};

// The card keeps this text and the Yes button compares against it, so both sides must get it from
// here.
const char* actionName(ConfirmAction a) { return a == ConfirmAction::ClearProgress ? "clear_progress" : "end_game"; }

// The card itself goes a frame later, unseen: the release that closed it does not make the figure jump.
void closeConfirm(Game& g) {
    // The buttons go at once, but the card still exists until its timer runs, so openConfirm does
    // nothing in that frame.
    for (const KindName& kind : {kinds::confirmYES, kinds::confirmNO})
        for (Entity* e : g.world.all(kind)) g.world.destroy(*e);
    if (Entity* card = g.world.first(kinds::confirm)) {
        card->visible = false;
        card->setTimer(kGoneTimer, 1);
    }
}

Kind cardButton(const KindName& name, const ButtonLook& look) {
    Kind k(name);
    k.sprite = look.up;
    k.depth = -701;
    k.pointerEnter = [look](Game&, Entity& e) { e.setSprite(look.lit); };
    k.pointerLeave = [look](Game&, Entity& e) { e.setSprite(look.up); };
    return k;
}

}  // namespace

CardPlace cardPlace(Game& g) {
    const ViewRect v = g.world.viewRect();
    return {v.x + (v.w - kCardWidth) / 2, v.y + kCardTop};
}

// The centre is worked out anew from the view's present width, so the card stays centred if that
// width changes.
void keepCardInView(Game& g, Entity& card, std::initializer_list<KindName> buttonKinds) {
    const ViewRect v = g.world.viewRect();
    keepCardInView(g, card, {(v.w - kCardWidth) / 2, kCardTop}, buttonKinds);
}

void keepCardInView(Game& g, Entity& card, CardPlace inView, std::initializer_list<KindName> buttonKinds) {
    const ViewRect v = g.world.viewRect();
    const CardPlace at{v.x + inView.x, v.y + inView.y};
    const double dx = at.x - card.x(), dy = at.y - card.y();
    // Nothing is moved while the view stands still, so calling this on each draw is cheap.
    if (dx == 0 && dy == 0) return;
    card.setPosition(at.x, at.y);
    // The buttons shift by the same distance as the card. If the view moves from x 0 to 100, a
    // card at 240 goes to 340 and its button at 304 goes to 404.
    for (const KindName& kind : buttonKinds)
        for (Entity* b : g.world.all(kind)) b->setPosition(b->x() + dx, b->y() + dy);
}

void openConfirm(Game& g, double x, double y, const std::string& question, ConfirmAction action) {
    if (g.world.exists(kinds::confirm)) return;
    Entity& card = g.world.create(kinds::confirm, x, y);
    ConfirmVars& v = card.vars(kinds::confirm);
    v.question = question;
    v.action = actionName(action);
    const ViewRect view = g.world.viewRect();
    // Kept relative to the view: a card opened at x 500 in a view starting at 300 keeps 200.
    v.viewx = x - view.x;
    v.viewy = y - view.y;
}

Kind confirmKind() {
    Kind k(kinds::confirm);
    k.sprite = sprites::confirm_s;
    k.depth = -700;
    k.vars = VarTable::of<ConfirmVars>()
                 .field("question", &ConfirmVars::question)
                 .field("action", &ConfirmVars::action)
                 .field("viewx", &ConfirmVars::viewx)
                 .field("viewy", &ConfirmVars::viewy);
    k.create = [](Game& g, Entity& e) {
        g.world.create(kinds::confirmNO, e.x() + kButtonInset, e.y() + kNoOffset);
        g.world.create(kinds::confirmYES, e.x() + kButtonInset, e.y() + kYesOffset);
    };
    k.timer[kGoneTimer] = [](Game& g, Entity& e) { g.world.destroy(e); };
    k.draw = [](Game& g, Entity& e, ConfirmVars& v) {
        // The place comes from openConfirm; a card created without it would keep the default 0, 0
        // and sit in the view's top left corner.
        keepCardInView(g, e, {v.viewx, v.viewy}, {kinds::confirmYES, kinds::confirmNO});
        Canvas& draw = g.draw();
        draw.self(e);
        draw.setFont(fonts::calibri);
        draw.setColour(kBone);
        draw.wrappedText(e.x() + kCardWidth / 2, e.y() + 64, v.question, 16, kCardWidth - 48, true);
        draw.resetColour();
    };
    return k;
}

Kind confirmYesKind() {
    Kind k = cardButton(kinds::confirmYES, {sprites::yousureYES_s, sprites::yousureYES_si});
    k.releasedOver[kLeft] = [](Game& g, Entity&) {
        g.sound().play(sounds::menuclick_sfx);
        Entity* card = g.world.first(kinds::confirm);
        if (!card) return;
        // Copied before closing, because closeConfirm destroys this button and sets the card to
        // go; what follows uses only the copy and the game.
        const std::string action = card->vars(kinds::confirm).action;
        closeConfirm(g);
        if (action == actionName(ConfirmAction::ClearProgress)) {
            clearSave(g);
            g.world.restartGame();
        } else {
            g.world.endGame();
        }
    };
    return k;
}

Kind confirmNoKind() {
    Kind k = cardButton(kinds::confirmNO, {sprites::yousureNO_s, sprites::yousureNO_si});
    k.releasedOver[kLeft] = [](Game& g, Entity&) {
        g.sound().play(sounds::menuclick_sfx);
        closeConfirm(g);
    };
    return k;
}

}  // namespace quillo
