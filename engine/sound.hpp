// The game's side of sound: every call goes to the device and is noted, so that a run's
// sounds can be read back (dumps, tests).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/names.hpp"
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

    void play(const SoundName& name) { note(name, "play"); audio_.play(name.str(), false); }
    void loop(const SoundName& name) { note(name, "loop"); audio_.play(name.str(), true); }
    void stop(const SoundName& name) { note(name, "stop"); audio_.stop(name.str()); }
    void fade(const SoundName& name, double volume, int ms) { note(name, "fade", volume); audio_.fade(name.str(), volume, ms); }
    void setVolume(const SoundName& name, double volume) { note(name, "volume", volume); audio_.setVolume(name.str(), volume); }
    bool isPlaying(const SoundName& name) { return audio_.isPlaying(name.str()); }

    // The calls since the last take.
    std::vector<SoundCall> take() { return std::exchange(calls_, {}); }
    const std::vector<SoundCall>& calls() const { return calls_; }
    Audio& device() { return audio_; }

private:
    void note(const SoundName& name, const char* op, double volume = -1) { calls_.push_back({name.str(), op, volume}); }
    Audio& audio_;
    std::vector<SoundCall> calls_;
};

}  // namespace quillo
