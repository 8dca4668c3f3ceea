#include "scoring/goal.hpp"

#include "player/cards.hpp"
#include "scoring/rewards.hpp"
#include "state/game.hpp"

namespace quillo {
namespace {

void reached(Game& g, Entity&, Entity&) {
    World& w = g.world;
    if (w.exists("youwin")) return;
    const CardPlace at = cardPlace(g);
    w.create("youwin", at.x, at.y);
    g.sound().play("win_sfx");
    killBad(g);
    if (Entity* body = w.first("legs")) {
        body->gravity = 0;
        body->setHspeed(0);
        body->setVspeed(0);
    }
}

Kind goalOfKind(const char* name) {
    Kind k(name);
    k.sprite = "goal_s";
    k.solid = true;
    k.vars = rewardSnapshotFields();
    k.roomStart = [](Game& g, Entity& e) { setOldVars(g, e); };
    k.on("legs", reached).on("head", reached);
    return k;
}

}  // namespace

Kind goalKind() { return goalOfKind("goal"); }
Kind goalLastKind() { return goalOfKind("goal_last"); }

void killBad(Game& g) {
    for (const char* kind : {"killerbot_up_down", "killerbot_left_right", "bad_rock_left", "bad_rock_right",
                             "bad_rock_up", "bad_rock_down", "lava", "lava_spawn", "death_updown", "death_leftright"})
        for (Entity* e : g.world.all(kind)) g.world.destroy(*e);
}

}  // namespace quillo
