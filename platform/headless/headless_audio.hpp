// A sound device without a device: it keeps which instances play in game time, so the game
// logic sees the same sounds start and end on every run.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio.hpp"

namespace quillo {

// A volume moving in a straight line to a target over game time.
struct VolumeFade {
    double from = 1, to = 1;
    double startMs = 0, lengthMs = 0;

    static VolumeFade steady(double volume) { return {volume, volume, 0, 0}; }
    double at(double nowMs) const;
};

// How long a WAV file plays, in milliseconds: its data chunk's size over its byte rate.
// Throws GameError naming the file when it is not a WAV file.
double wavDurationMs(const std::string& path);

class HeadlessAudio : public Audio {
public:
    // Every .wav file in the folder is a sound named by its file stem. A missing folder holds no sounds.
    explicit HeadlessAudio(const std::string& soundsDir);

    void play(const std::string& name, bool loop) override;
    void stop(const std::string& name) override;
    void fade(const std::string& name, double volume, int ms) override;
    void setVolume(const std::string& name, double volume) override;
    bool isPlaying(const std::string& name) override;
    void advance(double ms) override;
    bool has(const std::string& name) const override;
    void setGroupVolume(SoundGroup group, double level) override;
    void pauseMusic(bool paused) override;

    // How many copies of the sound play now.
    int playingCopies(const std::string& name) const;
    // The volume the newest playing instance of the sound is heard at now, its group's level and
    // a pause included; -1 when none plays.
    double playingVolume(const std::string& name) const;
    double groupVolume(SoundGroup group) const { return groupLevel_[static_cast<size_t>(group)]; }
    bool musicPaused() const { return musicPaused_; }

private:
    struct SoundInfo {
        double durationMs = 0;
        double volume = 1;
    };
    struct Instance {
        std::string name;
        double endMs = 0;  // infinite for a loop
        VolumeFade volume;
        double startMs = 0;
    };
    bool live(const Instance& i) const { return clockMs_ < i.endMs; }

    std::unordered_map<std::string, SoundInfo> sounds_;
    std::vector<Instance> instances_;  // oldest first
    double clockMs_ = 0;
    double groupLevel_[2] = {1, 1};
    bool musicPaused_ = false;
};

}  // namespace quillo
