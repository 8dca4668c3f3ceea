// Must not compile: the engine draws and plays through the platform interfaces only.
#include "engine/world.hpp"
#include "platform/sdl/sdl_window.hpp"
