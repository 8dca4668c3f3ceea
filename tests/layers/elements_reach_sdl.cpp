// Must not compile: the game's subsystems never touch SDL.
#include "elements/lava.hpp"
#include <SDL.h>
