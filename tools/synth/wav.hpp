// RIFF WAV, PCM 16-bit, mono, kSampleRate: what the game's audio loads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace quillo::synth {

// Samples are expected within [-1, 1]; anything outside is held at full scale.
std::vector<std::uint8_t> encodeWav(const std::vector<double>& samples);

// Returns false when the file cannot be written whole.
bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace quillo::synth
