// What the game needs from a sound device. Sounds are named as the game names them
// (`fall_sfx`, `menumusic`) and come from WAV files in one folder.
#pragma once

#include <string>

namespace quillo {

// Music (the menu tracks, the level loop) and effects (every `_sfx` sound) have a level each.
enum class SoundGroup { Music = 0, Effects = 1 };
inline SoundGroup soundGroup(const std::string& name) {
    return name.ends_with("_sfx") ? SoundGroup::Effects : SoundGroup::Music;
}
// A sound plays at most this many copies at once, and starts at most one in the same instant: a
// new copy ends the oldest, a second start in the same frame adds nothing, so a chain of blasts
// does not pile up past full scale. A sound still plays for as long as it would without the cap.
inline constexpr int kMaxCopies = 3;

class Audio {
public:
    virtual ~Audio() = default;

    // Starts a new instance of the sound at the sound's current volume.
    virtual void play(const std::string& name, bool loop) = 0;
    // Stops every instance of the sound.
    virtual void stop(const std::string& name) = 0;
    // Fades the instances now playing to `volume` (0 to 1) over `ms` milliseconds.
    // Later plays start at the sound's own volume again.
    virtual void fade(const std::string& name, double volume, int ms) = 0;
    // Sets the sound's own volume (0 to 1): for the instances now playing and for later plays.
    virtual void setVolume(const std::string& name, double volume) = 0;
    virtual bool isPlaying(const std::string& name) = 0;
    // Game time moves on by `ms`. A device that keeps its own time ignores it.
    virtual void advance(double ms) = 0;
    // Whether a sound of this name exists.
    virtual bool has(const std::string& name) const = 0;
    // The player's level for a group (0 to 1), over every sound's own volume, for the
    // instances now playing and for later plays.
    virtual void setGroupVolume(SoundGroup group, double level) = 0;
    // Holds every music instance where it is, or lets it go on.
    virtual void pauseMusic(bool paused) = 0;
};

}  // namespace quillo
