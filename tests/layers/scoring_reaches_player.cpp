// Must not compile: scoring stands below the player and meets only its names, not its code.
#include "scoring/goal.hpp"
#include "player/death_effect.hpp"
