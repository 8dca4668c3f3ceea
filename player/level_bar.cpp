#include "player/level_bar.hpp"

#include "engine/geometry.hpp"
#include "player/head.hpp"
#include "player/names.hpp"
#include "scoring/cards.hpp"
#include "scoring/level_won.hpp"
#include "scoring/names.hpp"
#include "state/controls.hpp"
#include "state/game.hpp"
#include "state/names.hpp"

namespace quillo {
namespace {

constexpr double kBarHeight = 32;

double viewLeft(Game& g) { return g.world.viewRect().x; }
double viewRight(Game& g) {
    const ViewRect v = g.world.viewRect();
    return v.x + v.w;
}
const SpriteDef& sprite(Game& g, const SpriteName& name) {
    return g.world.sprites().get(g.world.sprites().find(name.str()));
}

// The pause dialog opens only when neither it nor the level-won panel is there: one dialog at a time.
void openPauseDialog(Game& g) {
    if (g.world.exists(kinds::yousure) || g.world.exists(kinds::youwin) || g.world.exists(kinds::confirm)) return;
    const CardPlace at = cardPlace(g);
    g.world.create(kinds::yousure, at.x, at.y);
}

}  // namespace

std::string statusText(const Store& s) {
    return "C" + std::to_string(s.chapter) + " : L" + std::to_string(s.lvl) + " : J" + std::to_string(s.jumps);
}

Kind controlKind() {
    Kind k(kinds::control);
    k.depth = -500;
    k.create = [](Game& g, Entity&) {
        g.store.shootmode = 0;  // every level, and every restart of it, begins in jump mode
        g.store.switching = 0;
        const double bar = g.world.roomHeight() - kBarHeight;
        g.world.create(kinds::sw, 800, bar);
        g.world.create(kinds::game_to_menu, 0, bar);
        g.draw().setFont(fonts::calibri);
    };
    k.roomStart = [](Game& g, Entity& e) {
        if (g.store.os == OsKind::Ios) {
            g.world.create(kinds::findGoal, e.x(), e.y());
            return;
        }
        // The whole room at one screen unit per room unit. The height goes with the width,
        // so a level made with a smaller view for phones is not shown stretched.
        View& v = g.world.view();
        v.rect.w = g.world.roomWidth();
        v.rect.portW = static_cast<int>(g.world.roomWidth());
        v.rect.h = g.world.roomHeight();
        v.rect.portH = static_cast<int>(g.world.roomHeight());
        v.rect.x = 0;
        v.rect.y = 0;
    };
    k.draw = [](Game& g, Entity&) {
        Canvas& draw = g.draw();
        draw.setColour(kBlack);
        draw.setAlpha(0.25);
        draw.rect(0, g.world.roomHeight() - kBarHeight, g.world.roomWidth(), g.world.roomHeight(), true);
        draw.setAlpha(1);
    };
    // A run with counted jumps is not thrown away by one key: the card asks, and a second Escape ends it.
    k.keyPressed[static_cast<size_t>(Key::Escape)] = [](Game& g, Entity&) {
        if (g.store.jumps > 0 && !g.world.exists(kinds::confirm)) {
            // With a pause dialog or won panel open it stands below their buttons, clear of the bar.
            const CardPlace at = cardPlace(g);
            const double below = g.world.exists(kinds::yousure) || g.world.exists(kinds::youwin) ? 296 : 0;
            openConfirm(g, at.x, at.y + below, "End the game? This run's jumps are lost.", ConfirmAction::EndGame);
        } else {
            g.world.endGame();
        }
    };
    // R is the pause dialog's Restart at once; a won level keeps its panel, whose buttons store the medal.
    k.keyPressed[static_cast<size_t>(Key::R)] = [](Game& g, Entity&) {
        if (!g.world.exists(kinds::youwin)) restartLevel(g);
    };
    return k;
}

Kind modeSwitchKind() {
    Kind k(kinds::sw);
    k.sprite = sprites::swmode_s;
    k.depth = -501;
    k.step = [](Game& g, Entity& e) { e.setX(viewRight(g)); };
    k.pressedOver[kLeft] = [](Game& g, Entity& e) {
        g.store.switching = 1;
        e.setSprite(sprites::swmode_si);
    };
    k.releasedOver[kLeft] = [](Game& g, Entity& e) {
        toggleMode(g);
        e.setSprite(sprites::swmode_s);
    };
    // A press that began on the switch and ends elsewhere changes no mode.
    k.releasedAnywhere[kLeft] = [](Game& g, Entity& e) {
        g.store.switching = 0;
        e.setSprite(sprites::swmode_s);
    };
    k.pressedAnywhere[kLeft] = [](Game& g, Entity&) {
        if (g.store.rockets < 1 && g.store.shootmode == 1)  // nothing to fire
            g.world.effects().create(Effects::Type::Ring, g.world.pointerX(), g.world.pointerY(), Effects::Size::Small,
                                     {255, 0, 0}, false);
    };
    k.draw = [](Game& g, Entity& e) {
        Canvas& draw = g.draw();
        const double right = viewRight(g);
        if (g.store.switching == 1)
            draw.self(e);
        else
            draw.sprite(sprites::swmode_s, right, e.y());
        const SpriteDef& look = g.world.sprites().get(e.sprite());
        if (g.world.exists(kinds::game_to_menu)) {
            draw.setColour(kBlack);
            draw.setAlpha(0.5);
            draw.rect(viewLeft(g) + sprite(g, sprites::longmenu).width, e.y(), right - look.width, e.y() + look.height, true);
            draw.setAlpha(1);
        }
        draw.sprite(g.store.shootmode == 1 ? sprites::sw_s : sprites::sw_jump_s, right - look.width, e.y());
        draw.setColour(g.store.rockets < 1 ? Colour{255, 0, 0} : kWhite);
        draw.text(right - look.width - 120, e.y() + 5, "Rockets: " + std::to_string(g.store.rockets));
        draw.setColour(kBlack);
    };
    return k;
}

Kind menuButtonKind() {
    Kind k(kinds::game_to_menu);
    k.sprite = sprites::longmenu;
    k.depth = -501;
    k.step = [](Game& g, Entity& e) { e.setX(viewLeft(g)); };
    k.pressedAnywhere[kLeft] = [](Game& g, Entity&) { g.world.create(kinds::hitmark, g.world.pointerX(), g.world.pointerY()); };
    k.releasedAnywhere[kLeft] = [](Game& g, Entity&) {
        for (Entity* mark : g.world.all(kinds::hitmark)) g.world.destroy(*mark);
    };
    // Held over the button, a shot armed by the same press is dropped before it can fire.
    k.heldOver[kLeft] = [](Game& g, Entity&) {
        if (Entity* head = g.world.first(kinds::head)) head->vars(kinds::head).aimline = 0;
    };
    k.releasedOver[kLeft] = [](Game& g, Entity&) {
        g.sound().play(sounds::menuclick_sfx);
        openPauseDialog(g);
    };
    k.keyPressed[static_cast<size_t>(Key::Backspace)] = [](Game& g, Entity&) { openPauseDialog(g); };
    k.draw = [](Game& g, Entity& e) {
        Canvas& draw = g.draw();
        const double left = viewLeft(g);
        draw.sprite(sprites::longmenu, left, e.y());
        draw.setColour(kWhite);
        draw.text(left + sprite(g, sprites::longmenu).width + 10, e.y() + 5, statusText(g.store));
        draw.setColour(kBlack);
    };
    return k;
}

Kind hitmarkKind() {
    Kind k(kinds::hitmark);
    k.sprite = sprites::hitmark;
    k.depth = -600;
    k.step = [](Game& g, Entity& e) { e.setPosition(g.world.pointerX(), g.world.pointerY()); };
    return k;
}

Kind findGoalKind() {
    Kind k(kinds::findGoal);
    k.sprite = sprites::findGoal;
    k.depth = -502;
    k.step = [](Game& g, Entity& e) {
        const SpriteDef& own = g.world.sprites().get(e.sprite());
        e.setPosition(viewRight(g) - (own.width / 2 + 10), own.height / 5 + 10);
    };
    k.draw = [](Game& g, Entity& e) {
        Entity* goal = g.world.first(kinds::goal);
        if (!goal) goal = g.world.first(kinds::goal_last);
        const double angle = goal ? pointDirection(e.x(), e.y(), goal->x() + 8, goal->y() + 8) : 0;
        const double right = viewRight(g);
        g.draw().sprite(sprites::whereIsGoal_s, right - 40, 40, angle);
        g.draw().sprite(sprites::goal_s, right - 48, 32);
    };
    return k;
}

}  // namespace quillo
