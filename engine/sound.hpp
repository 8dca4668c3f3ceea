// The game's side of sound: every call goes to the device and is noted, so that a run's
// sounds can be read back (dumps, tests).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/audio.hpp"

namespace quillo {

struct SoundCall {
    std::string name;
    std::string op;  // play, loop, stop, fade, volume
    double volume = -1;  // for fade and volume
};

class Sound {
public:
    explicit Sound(Audio& audio) : audio_(audio) {}

    void play(const std::string& name) { note(name, "play"); audio_.play(name, false); }
    void loop(const std::string& name) { note(name, "loop"); audio_.play(name, true); }
    void stop(const std::string& name) { note(name, "stop"); audio_.stop(name); }
    void fade(const std::string& name, double volume, int ms) { note(name, "fade", volume); audio_.fade(name, volume, ms); }
    void setVolume(const std::string& name, double volume) { note(name, "volume", volume); audio_.setVolume(name, volume); }
    bool isPlaying(const std::string& name) { return audio_.isPlaying(name); }

    // The calls since the last take.
    std::vector<SoundCall> take() { return std::exchange(calls_, {}); }
    const std::vector<SoundCall>& calls() const { return calls_; }
    Audio& device() { return audio_; }

private:
    void note(const std::string& name, const char* op, double volume = -1) { calls_.push_back({name, op, volume}); }
    Audio& audio_;
    std::vector<SoundCall> calls_;
};

}  // namespace quillo
