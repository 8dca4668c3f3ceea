/*
 * Keeps track of sounds against a game clock without making any. The constructor learns each
 * sound's length from its WAV headers; play adds an instance with an end time on that clock, and
 * advance moves the clock and drops the instances that have ended. Whether and how loudly a sound
 * plays is worked out when asked, from the clock, the instance's fade, its group's level and the
 * pause. play and setVolume ignore names that have no WAV file.
 */
#include "platform/headless/headless_audio.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/error.hpp"

namespace quillo {
namespace fs = std::filesystem;

// The first test also covers a zero length, as steady gives, so the division never meets 0. A fade
// from 1 to 0 begun at 1000 over 500 gives 1 - 200 / 500 = 0.6 at 1200.
double VolumeFade::at(double nowMs) const {
    if (lengthMs <= 0 || nowMs >= startMs + lengthMs) return to;
    if (nowMs <= startMs) return from;
    return from + (to - from) * (nowMs - startMs) / lengthMs;
}

namespace {

// Least significant byte first: 16, 39, 0, 0 give 16 + 39 * 256 = 10000. Each byte is widened to
// unsigned before its shift, since a shift by 24 could overflow an int.
std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

double clampVolume(double v) { return std::clamp(v, 0.0, 1.0); }

}  // namespace

// Walks the chunks in whatever order they come. 88200 data bytes at 176400 bytes a second last 500
// ms.
double wavDurationMs(const std::string& path) {
    auto bad = [&](const std::string& why) { return GameError(path + ": not a WAV file (" + why + ")"); };
    std::ifstream in(path, std::ios::binary);
    if (!in) throw bad("cannot be read");
    std::error_code ec;
    const std::uint64_t fileSize = fs::file_size(path, ec);
    unsigned char head[12];
    if (ec || !in.read(reinterpret_cast<char*>(head), 12) || std::string(head, head + 4) != "RIFF" ||
        std::string(head + 8, head + 12) != "WAVE")
        throw bad("no RIFF WAVE header");

    // Only the chunk headers are read: the samples are skipped over.
    std::uint32_t byteRate = 0;
    std::uint64_t dataSize = 0;
    bool haveData = false;
    std::uint64_t at = 12;
    unsigned char chunk[16];
    // Asking for room for a whole chunk header also keeps fileSize - body below from wrapping
    // round.
    while (at + 8 <= fileSize) {
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) break;
        const std::string id(chunk, chunk + 4);
        const std::uint64_t size = le32(chunk + 4);
        const std::uint64_t body = at + 8;
        // A writer that streamed the file may leave the size too big: only the bytes present play.
        const std::uint64_t present = std::min<std::uint64_t>(size, fileSize - body);
        if (id == "fmt ") {
            if (present < 16 || !in.read(reinterpret_cast<char*>(chunk), 16)) throw bad("short fmt chunk");
            byteRate = le32(chunk + 8);
        } else if (id == "data") {
            dataSize = present;
            haveData = true;
        }
        // Steps by the size the header claims, so an overlong claim ends the loop. A chunk of 5
        // bytes with its body at 20 is followed by the next at 26.
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    if (byteRate == 0) throw bad("no fmt chunk with a byte rate");
    // Tracked apart from the size, because an empty data chunk is accepted and lasts 0 ms.
    if (!haveData) throw bad("no data chunk");
    return double(dataSize) * 1000.0 / byteRate;
}

HeadlessAudio::HeadlessAudio(const std::string& soundsDir) {
    std::error_code ec;
    if (!fs::is_directory(soundsDir, ec)) return;
    for (const fs::directory_entry& entry : fs::directory_iterator(soundsDir, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".wav") continue;
        sounds_[entry.path().stem().string()].durationMs = wavDurationMs(entry.path().string());
    }
}

void HeadlessAudio::play(const std::string& name, bool loop) {
    const auto it = sounds_.find(name);
    if (it == sounds_.end()) return;
    const double end = loop ? std::numeric_limits<double>::infinity() : clockMs_ + it->second.durationMs;
    // An equal clock value means the same frame. Loops stay out of this on both sides: a loop is
    // not skipped, and a loop just started does not hold back a single play.
    const bool startedNow = std::any_of(instances_.begin(), instances_.end(), [&](const Instance& i) {
        return i.name == name && i.startMs == clockMs_ && !std::isinf(i.endMs);
    });
    if (!loop && startedNow) return;
    // Instances are kept oldest first, so the first live match is the oldest copy. With copies
    // from 0, 16 and 32 still playing, a start at 48 ends the one from 0.
    if (playingCopies(name) >= kMaxCopies)
        instances_.erase(std::find_if(instances_.begin(), instances_.end(),
                                      [&](const Instance& i) { return i.name == name && live(i); }));
    instances_.push_back({name, end, VolumeFade::steady(it->second.volume), clockMs_});
}

void HeadlessAudio::stop(const std::string& name) {
    std::erase_if(instances_, [&](const Instance& i) { return i.name == name; });
}

void HeadlessAudio::fade(const std::string& name, double volume, int ms) {
    // Starts from the volume at this moment, so a fade that replaces a half-done one from 1 to 0
    // goes on from 0.5 without a jump.
    for (Instance& i : instances_)
        if (i.name == name && live(i)) i.volume = {i.volume.at(clockMs_), clampVolume(volume), clockMs_, double(ms)};
}

void HeadlessAudio::setVolume(const std::string& name, double volume) {
    const auto it = sounds_.find(name);
    if (it == sounds_.end()) return;
    it->second.volume = clampVolume(volume);
    for (Instance& i : instances_)
        if (i.name == name) i.volume = VolumeFade::steady(it->second.volume);
}

bool HeadlessAudio::isPlaying(const std::string& name) {
    return std::any_of(instances_.begin(), instances_.end(),
                       [&](const Instance& i) { return i.name == name && live(i); });
}

void HeadlessAudio::advance(double ms) {
    clockMs_ += ms;
    // Paused music keeps the part it has left to play.
    if (musicPaused_)
        for (Instance& i : instances_)
            if (soundGroup(i.name) == SoundGroup::Music) i.endMs += ms;
    // Must follow the shift for paused music, or a track whose old end has passed would be
    // dropped. With 200 ms left, a paused advance of 50 moves clock and end alike, and 200 remain.
    std::erase_if(instances_, [&](const Instance& i) { return !live(i); });
}

int HeadlessAudio::playingCopies(const std::string& name) const {
    return static_cast<int>(
        std::count_if(instances_.begin(), instances_.end(), [&](const Instance& i) { return i.name == name && live(i); }));
}

bool HeadlessAudio::has(const std::string& name) const { return sounds_.count(name) != 0; }

void HeadlessAudio::setGroupVolume(SoundGroup group, double level) {
    groupLevel_[static_cast<size_t>(group)] = clampVolume(level);
}

void HeadlessAudio::pauseMusic(bool paused) { musicPaused_ = paused; }

double HeadlessAudio::playingVolume(const std::string& name) const {
    const SoundGroup group = soundGroup(name);
    const double level = group == SoundGroup::Music && musicPaused_ ? 0 : groupVolume(group);
    for (auto it = instances_.rbegin(); it != instances_.rend(); ++it)
        if (it->name == name && live(*it)) return it->volume.at(clockMs_) * level;
    return -1;
}

}  // namespace quillo
