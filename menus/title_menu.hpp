// The title menu and its buttons, the splash, the menu banner that owns Backspace, and the
// entities that clear progress or restart the game.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

Kind playKind();
Kind optionsKind();
Kind instructKind();
Kind toMenuKind();
Kind titleKind();
Kind waitKind();
Kind clearSavesKind();
Kind pleaseRestartKind();
Kind optionsPageKind();

// Loops `menumusic` unless one of the menu tracks is already playing.
void startMenuMusic(Game& g);

}  // namespace quillo
