// Compiles: the game as a whole names the player's and scoring's kinds, through their names alone.
#include "player/names.hpp"
#include "scoring/names.hpp"
#include "state/game.hpp"
