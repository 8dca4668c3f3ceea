// The player's settings: sound levels, level music, fullscreen, reduced motion, the touch layout
// and where the window stood. They live in the save file's own section "Settings", apart from
// the game's progress.
#pragma once

#include <optional>

#include "platform/window_place.hpp"

namespace quillo {

class Game;

inline constexpr int kVolumeStep = 10;  // the card's minus and plus change a volume by this much

struct Settings {
    int musicVolume = 100;  // 0 to 100
    int effectsVolume = 100;
    bool levelMusic = true;
    bool fullscreen = false;
    bool reducedMotion = false;
    bool touchLayout = false;  // play in the touch-screen layout; read once, at start
    std::optional<WindowPlace> window;  // none: the game's own size, centred
    friend bool operator==(const Settings&, const Settings&) = default;
};

// Whether the levels play their music loop.
bool levelMusicOn(const Game& game);
// Whether the screen should hold still: no shaking and no fades.
bool reducedMotion(const Game& game);
// Sets the sound device's music and effects levels from the settings, or silence while muted.
void applySoundLevels(Game& game);

}  // namespace quillo
