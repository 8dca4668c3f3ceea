// The real sound device (SDL_mixer), or silence when the machine has none.
#pragma once

#include <memory>
#include <string>

#include "platform/audio.hpp"

namespace quillo {

// Opens the audio device and loads every .wav file of the folder, each a sound named by its
// file stem. Without a device it says so once on stderr and returns a silent HeadlessAudio,
// so the game logic runs the same.
std::unique_ptr<Audio> openSdlAudio(const std::string& soundsDir);

}  // namespace quillo
