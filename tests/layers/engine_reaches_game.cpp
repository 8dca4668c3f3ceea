// Must not compile: the engine knows nothing of the game's rules.
#include "engine/world.hpp"
#include "state/game.hpp"
