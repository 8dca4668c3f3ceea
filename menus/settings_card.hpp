// The settings card: music and effects volume, level music, fullscreen, reduced motion and the
// touch layout, opened by a gear button on the title menu and in the pause dialog. While it is
// open nothing under it takes the pointer or the keys. Every change is saved at once; Done (or
// Backspace) closes it.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

struct SettingsCardVars : KindVars {
    int pressed = -1;  // the control the left button went down on, -1 for none
};

Kind settingsCardKind();
Kind settingsGearKind();  // on the title menu
Kind pauseSettingsKind();  // in the pause dialog

// The card's size, and where its controls stand from its top left corner.
inline constexpr double kCardWidth = 320, kCardHeight = 400;

}  // namespace quillo
