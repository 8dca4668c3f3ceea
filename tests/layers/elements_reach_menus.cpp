// Must not compile: the level elements know nothing of the screens outside the levels.
#include "elements/lava.hpp"
#include "menus/title_menu.hpp"
