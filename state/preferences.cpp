#include "state/preferences.hpp"

namespace quillo {

// Until the settings card asks the player, the game plays its level music and moves the picture.
bool levelMusicOn(const Game&) { return true; }
bool reducedMotion(const Game&) { return false; }

}  // namespace quillo
