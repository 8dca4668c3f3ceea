// Must not compile: the headless backend opens no window; of the SDL side it uses the fonts alone.
#include "platform/headless/headless_renderer.hpp"
#include "platform/sdl/sdl_window.hpp"
