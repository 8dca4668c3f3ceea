/*
 * Small effects that kinds share and attach to their collisions and timers, each acting through
 * the game's world, effects and sound. Breaking after an explosion takes two steps: the collision
 * only sets a timer, and the kind must bind a handler such as removeSelf to that same timer for
 * the block to go.
 */
#include "elements/common_reactions.hpp"

#include "elements/names.hpp"
#include "player/death_effect.hpp"
#include "state/game.hpp"

namespace quillo {

void ring(Game& g, double x, double y, Colour colour, bool above) {
    g.world.effects().create(Effects::Type::Ring, x, y, Effects::Size::Small, colour, above);
}

void smokeTrail(Game& g, const Entity& e) {
    Random& r = g.world.random();
    // Drawn in separate statements because C++ leaves the order of argument evaluation open; this
    // way x always takes the first random number.
    const double dx = r.range(-10, 10);
    const double dy = r.range(-10, 10);
    g.world.create(kinds::newSmoke, e.x() + dx, e.y() + dy);
}

CollisionReaction breakAfterExplosion(int timer) {
    return [timer](Game&, Entity& block, Entity&) { block.setTimer(timer, 2); };
}

void removeSelf(Game& g, Entity& e) { g.world.destroy(e); }

void shatter(Game& g, Entity& block) {
    // The position is read while the block still exists, before it is destroyed.
    ring(g, block.x(), block.y(), kRingWhite, false);
    g.world.destroy(block);
    g.sound().play(sounds::blockdestroy_sfx);
}

void killPlayer(Game& g) {
    showDeath(g);
    g.sound().play(sounds::death_sfx);
    g.world.restartRoom();
}

void playAtRandomVolume(Game& g, const SoundName& sound, double low, double high) {
    g.sound().setVolume(sound, g.world.random().range(low, high));
    g.sound().play(sound);
}

}  // namespace quillo
