// Must not compile: the game as a whole stands below the player and meets only its names.
#include "state/game.hpp"
#include "player/head.hpp"
