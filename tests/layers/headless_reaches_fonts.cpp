// Compiles: the headless backend measures text with the fonts.
#include "platform/headless/headless_renderer.hpp"
#include "platform/sdl/fonts.hpp"
