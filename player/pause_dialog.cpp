#include "player/pause_dialog.hpp"

#include "player/cards.hpp"
#include "player/followme.hpp"
#include "state/game.hpp"
#include "state/save_file.hpp"

namespace quillo {
namespace {

constexpr size_t kLeft = static_cast<size_t>(Button::Left);

const char* const kRobots[] = {"killerbot_up_down", "killerbot_left_right"};
const char* const kRocks[] = {"bad_rock_left", "bad_rock_right", "bad_rock_down", "bad_rock_up"};
const char* const kMovingDeath[] = {"death_updown", "death_leftright"};

template <size_t N>
void each(Game& g, const char* const (&kinds)[N], void (*act)(Entity&)) {
    for (const char* kind : kinds)
        for (Entity* e : g.world.all(kind)) act(*e);
}

// Robots and drops stop through their timers, a frame later; rocks and death blocks at once.
void freezeHazards(Game& g) {
    each(g, kRobots, [](Entity& e) { e.setTimer(1, 1); });
    for (Entity* drop : g.world.all("lava")) drop->setTimer(1, 1);
    each(g, kRocks, [](Entity& e) { e.setSpeed(0); });
    each(g, kMovingDeath, [](Entity& e) { e.setSpeed(0); });
}

void resumeHazards(Game& g) {
    each(g, kRobots, [](Entity& e) { e.setTimer(2, 1); });
    for (Entity* drop : g.world.all("lava")) drop->setTimer(2, 1);
    each(g, kRocks, [](Entity& e) { e.setTimer(0, 1); });
    each(g, kMovingDeath, [](Entity& e) { e.setTimer(2, 1); });
}

void removeAll(Game& g, const char* kind) {
    for (Entity* e : g.world.all(kind)) g.world.destroy(*e);
}

Kind dialogButton(const char* name, const char* sprite) {
    Kind k(name);
    k.sprite = sprite;
    k.depth = -101;
    return k;
}

}  // namespace

Kind pauseDialogKind() {
    Kind k("yousure");
    k.sprite = "yousure_s";
    k.depth = -100;
    k.create = [](Game& g, Entity& e) {
        const double x = e.x() + 64;
        if (g.store.os == OsKind::Ios) g.world.create("explore_lvl", x, e.y() + 104);
        g.world.create("restart", x, e.y() + 152);
        g.world.create("yousureNO", x, e.y() + 200);
        g.world.create("yousureYES", x, e.y() + 248);
        g.world.create("pausesettings", e.x() + 260, e.y() + 76);
        freezeHazards(g);
    };
    // Drawn after the view has followed the figure (or the drag), so it never lags behind it.
    k.draw = [](Game& g, Entity& e) {
        keepCardInView(g, e, {"explore_lvl", "restart", "yousureNO", "yousureYES", "pausesettings"});
        g.draw().self(e);
    };
    k.timer[kCloseTimer] = [](Game& g, Entity& e) { g.world.destroy(e); };
    return k;
}

Kind pauseNoKind() {
    Kind k = dialogButton("yousureNO", "yousureNO_s");
    k.releasedOver[kLeft] = [](Game& g, Entity& e) {
        g.sound().play("menuclick_sfx");
        if (g.store.os == OsKind::Ios) removeAll(g, "explore_lvl");
        removeAll(g, "yousureYES");
        // The dialog's picture stays for 5 more frames, and while it is there nothing jumps or opens.
        if (Entity* dialog = g.world.first("yousure")) dialog->setTimer(kCloseTimer, 5);
        removeAll(g, "restart");
        removeAll(g, "pausesettings");
        resumeHazards(g);
        g.world.destroy(e);
    };
    return k;
}

Kind pauseYesKind() {
    Kind k = dialogButton("yousureYES", "yousureYES_s");
    k.releasedOver[kLeft] = [](Game& g, Entity&) {
        g.sound().play("menuclick_sfx");
        saveGame(g);
        g.world.gotoRoom(g.store.os == OsKind::Ios ? "normalmode_ios" : "normalmode");
    };
    return k;
}

Kind exploreButtonKind() {
    Kind k = dialogButton("explore_lvl", "ExploreLvl_s");
    k.step = [](Game& g, Entity& e) {
        if (Entity* target = g.world.first("followme"))
            e.setSprite(target->vars<FollowmeVars>().onquillo == 0 ? "ExploreLvl_si" : "ExploreLvl_s");
    };
    k.releasedOver[kLeft] = [](Game& g, Entity&) {
        g.sound().play("menuclick_sfx");
        if (Entity* target = g.world.first("followme")) {
            int& onquillo = target->vars<FollowmeVars>().onquillo;
            onquillo = onquillo == 1 ? 0 : 1;
        }
    };
    return k;
}

}  // namespace quillo
