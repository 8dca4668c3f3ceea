/*
 * Touching a goal with the legs or the head opens the level-won panel, destroys the hazards and
 * stops the legs. The goal also holds the reward snapshot taken at room start, which the panel's
 * Next button compares with the new results.
 */
#include "scoring/goal.hpp"

#include "elements/names.hpp"
#include "player/names.hpp"
#include "scoring/cards.hpp"
#include "scoring/names.hpp"
#include "scoring/rewards.hpp"
#include "state/game.hpp"

namespace quillo {
namespace {

void reached(Game& g, Entity&, Entity&) {
    World& w = g.world;
    // Legs and head can both touch the goal, and more than once; only the first touch counts.
    if (w.exists(kinds::youwin)) return;
    const CardPlace at = cardPlace(g);
    w.create(kinds::youwin, at.x, at.y);
    g.sound().play(sounds::win_sfx);
    killBad(g);
    if (Entity* body = w.first(kinds::legs)) {
        body->setGravity(0);
        body->setHspeed(0);
        body->setVspeed(0);
    }
}

Kind goalOfKind(const KindName& name) {
    Kind k(name);
    k.sprite = sprites::goal_s;
    k.solid = true;
    k.vars = rewardSnapshotFields();
    k.roomStart = [](Game& g, Entity&, RewardSnapshot& v) { setOldVars(g, v); };
    k.on(kinds::legs, reached).on(kinds::head, reached);
    return k;
}

}  // namespace

Kind goalKind() { return goalOfKind(kinds::goal); }
Kind goalLastKind() { return goalOfKind(kinds::goal_last); }

void killBad(Game& g) {
    for (Entity* e : g.world.all(tags::hazard)) g.world.destroy(*e);
}

}  // namespace quillo
