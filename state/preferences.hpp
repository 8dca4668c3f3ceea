// What the player's settings decide about the game's feel. Each answer has one home here, so
// the settings screen decides it in one place.
#pragma once

namespace quillo {

class Game;

// Whether levels play their music loop once the menu music has gone.
bool levelMusicOn(const Game& g);
// Whether shakes and fades are left out for a player who asks for less motion.
bool reducedMotion(const Game& g);

}  // namespace quillo
