/*
 * Answers whether level music and reduced motion are on, and scales the 0 to 100 volumes to 0.0 to
 * 1.0, sending 0 while muted without changing the settings.
 */
#include "state/settings.hpp"

#include "state/game.hpp"

namespace quillo {

bool levelMusicOn(const Game& game) { return game.settings.levelMusic; }

bool reducedMotion(const Game& game) { return game.settings.reducedMotion; }

void applySoundLevels(Game& game) {
    Audio& audio = game.sound().device();
    const Settings& s = game.settings;
    audio.setGroupVolume(SoundGroup::Music, game.muted ? 0 : s.musicVolume / 100.0);
    audio.setGroupVolume(SoundGroup::Effects, game.muted ? 0 : s.effectsVolume / 100.0);
}

}  // namespace quillo
