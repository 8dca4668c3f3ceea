/*
 * Builds a whole WAV file in memory and, as a separate step, writes bytes to disk. The helpers
 * only append, so the order of calls in encodeWav is the file's layout.
 */
#include "tools/synth/wav.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "tools/synth/params.hpp"

namespace quillo::synth {

namespace {

void put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    // Lowest byte first, whatever the host's own order: 0x1234 in two bytes becomes 34 12.
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

void tag(std::vector<std::uint8_t>& out, const char (&four)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(four[i]));
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const std::vector<double>& samples) {
    const std::uint32_t data = std::uint32_t(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + data);
    tag(out, "RIFF");
    // This size leaves out the first 8 bytes, the tag and the size itself: 44 - 8 = 36.
    put(out, 36 + data, 4);
    tag(out, "WAVE");
    tag(out, "fmt ");
    put(out, 16, 4);
    put(out, 1, 2);  // PCM
    put(out, 1, 2);  // mono
    put(out, kSampleRate, 4);
    put(out, kSampleRate * 2, 4);  // bytes per second
    put(out, 2, 2);                // bytes per frame
    put(out, 16, 2);
    tag(out, "data");
    put(out, data, 4);
    for (double s : samples) {
        const long v = std::clamp(std::lround(s * 32767), -32767L, 32767L);
        put(out, std::uint32_t(std::int16_t(v)) & 0xFFFF, 2);
    }
    return out;
}

bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes what is still buffered, so a late write failure shows in the stream state
    // tested next.
    out.close();
    return bool(out);
}

}  // namespace quillo::synth
