// Compiles: the level elements see the player they act on, what lies below it, and their own names.
#include "elements/lava.hpp"
#include "elements/names.hpp"
#include "player/death_effect.hpp"
#include "scoring/level_won.hpp"
#include "state/game.hpp"
