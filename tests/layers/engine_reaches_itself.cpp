// Compiles: the engine and the platform interfaces are what the engine may include.
#include "engine/world.hpp"
#include "platform/renderer.hpp"
