/*
 * Plays sounds by name through SDL_mixer, whose own interface knows only numbered channels. Each
 * successful play is noted in channels_ under its channel number, and the other methods find a
 * sound by scanning those notes and checking them against what the mixer still plays. Time comes
 * from clockMs_, which moves only in advance(), so fades and the same-instant check follow game
 * time. What reaches the mixer is the sound's current volume multiplied by the level of its group.
 */
#include "platform/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#ifdef __unix__
#include <fcntl.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/error.hpp"
#include "platform/headless/headless_audio.hpp"

namespace quillo {
namespace {

namespace fs = std::filesystem;

// The number to start with; freeChannel() asks for more when all are busy.
constexpr int kChannels = 32;

// MIX_MAX_VOLUME is 128, so 0.5 becomes 64. The clamp comes first, so volumes outside 0 to 1 stay
// within the mixer's range.
int mixVolume(double volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)); }

class SdlAudio : public Audio {
public:
    // Sized by what the mixer really granted, so an index into channels_ is a valid channel
    // number.
    SdlAudio() : channels_(static_cast<size_t>(Mix_AllocateChannels(kChannels))) {}

    ~SdlAudio() override {
        // Playback is stopped before the chunks are freed, since a channel reads its chunk while
        // it plays. The device is closed before its subsystem.
        Mix_HaltChannel(-1);
        for (auto& [name, sound] : sounds_) Mix_FreeChunk(sound.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void load(const std::string& soundsDir) {
        std::error_code ec;
        // A missing folder leaves sounds_ empty; play() and setVolume() then ignore the names they
        // are given.
        if (!fs::is_directory(soundsDir, ec)) return;
        for (const fs::directory_entry& entry : fs::directory_iterator(soundsDir, ec)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".wav") continue;
            Mix_Chunk* chunk = Mix_LoadWAV(entry.path().c_str());
            if (!chunk) throw GameError(entry.path().string() + ": cannot be loaded (" + Mix_GetError() + ")");
            sounds_[entry.path().stem().string()].chunk = chunk;
        }
    }

    void play(const std::string& name, bool loop) override {
        const auto it = sounds_.find(name);
        if (it == sounds_.end()) return;
        // This comes before freeChannel(), so a channel halted here to make way can be picked for
        // the new copy.
        if (!makeWayFor(name, loop)) return;
        const int ch = freeChannel();
        // The volume is set before the channel starts, so no instant plays at an old channel's volume.
        Mix_Volume(ch, heard(name, it->second.volume));
        if (Mix_PlayChannel(ch, it->second.chunk, loop ? -1 : 0) < 0) return;
        // Music started during a pause is held at once, and pauseMusic(false) lets it run. The
        // mixer counts a paused channel as playing, so it isn't given away.
        if (musicPaused_ && soundGroup(name) == SoundGroup::Music) Mix_Pause(ch);
        channels_[size_t(ch)] = {name, VolumeFade::steady(it->second.volume), false, ++started_, clockMs_};
    }

    void stop(const std::string& name) override {
        for (int ch = 0; ch < channelCount(); ++ch)
            if (playingOn(ch, name)) {
                Mix_HaltChannel(ch);
                channels_[size_t(ch)].sound.clear();
            }
    }

    void fade(const std::string& name, double volume, int ms) override {
        for (int ch = 0; ch < channelCount(); ++ch) {
            if (!playingOn(ch, name)) continue;
            Channel& c = channels_[size_t(ch)];
            // The fade begins at the volume reached so far, so one that interrupts another makes
            // no jump. The sound's stored volume is left alone, and the next play starts from that
            // again.
            c.volume = {c.volume.at(clockMs_), std::clamp(volume, 0.0, 1.0), clockMs_, double(ms)};
            c.fading = true;
            Mix_Volume(ch, heard(name, c.volume.at(clockMs_)));
        }
    }

    void setVolume(const std::string& name, double volume) override {
        const auto it = sounds_.find(name);
        if (it == sounds_.end()) return;
        // Kept for later plays too. On running copies it replaces a fade in progress.
        it->second.volume = std::clamp(volume, 0.0, 1.0);
        for (int ch = 0; ch < channelCount(); ++ch) {
            if (!playingOn(ch, name)) continue;
            channels_[size_t(ch)].volume = VolumeFade::steady(it->second.volume);
            channels_[size_t(ch)].fading = false;
            Mix_Volume(ch, heard(name, it->second.volume));
        }
    }

    bool isPlaying(const std::string& name) override {
        for (int ch = 0; ch < channelCount(); ++ch)
            if (playingOn(ch, name)) return true;
        return false;
    }

    // SDL_mixer only fades to silence by itself, so fades to any volume are stepped here, in game time.
    void advance(double ms) override {
        clockMs_ += ms;
        for (int ch = 0; ch < channelCount(); ++ch) {
            Channel& c = channels_[size_t(ch)];
            if (!c.fading) continue;
            if (playingOn(ch, c.sound)) Mix_Volume(ch, heard(c.sound, c.volume.at(clockMs_)));
            // Cleared only after the volume was set for this time, so the last step is applied
            // before the channel is skipped.
            if (clockMs_ >= c.volume.startMs + c.volume.lengthMs) c.fading = false;
        }
    }

    bool has(const std::string& name) const override { return sounds_.count(name) != 0; }

    void setGroupVolume(SoundGroup group, double level) override {
        groupLevel_[size_t(group)] = std::clamp(level, 0.0, 1.0);
        for (int ch = 0; ch < channelCount(); ++ch) {
            const Channel& c = channels_[size_t(ch)];
            // The volume is read at the current time, so a running fade carries on under the new
            // level.
            if (playingOn(ch, c.sound)) Mix_Volume(ch, heard(c.sound, c.volume.at(clockMs_)));
        }
    }

    void pauseMusic(bool paused) override {
        musicPaused_ = paused;
        for (int ch = 0; ch < channelCount(); ++ch) {
            const Channel& c = channels_[size_t(ch)];
            if (!playingOn(ch, c.sound) || soundGroup(c.sound) != SoundGroup::Music) continue;
            if (paused)
                Mix_Pause(ch);
            else
                Mix_Resume(ch);
        }
    }

private:
    // A sound's own volume under its group's level.
    int heard(const std::string& name, double volume) const {
        // A volume of 0.5 under a group level of 0.5 gives 0.25, which is 32 for the mixer.
        return mixVolume(volume * groupLevel_[size_t(soundGroup(name))]);
    }

    struct SoundData {
        Mix_Chunk* chunk = nullptr;
        double volume = 1;
    };
    // What this device last started on a channel; the channel plays it only while SDL_mixer
    // still plays that chunk there.
    struct Channel {
        std::string sound;
        VolumeFade volume;
        bool fading = false;
        std::uint64_t order = 0;  // when it started, among all plays
        double startMs = 0;       // and in game time
    };

    // Whether a copy may start: not a second one in the same instant, and the oldest makes way
    // for it when the cap is reached.
    bool makeWayFor(const std::string& name, bool loop) {
        int copies = 0, oldest = -1;
        for (int ch = 0; ch < channelCount(); ++ch) {
            if (!playingOn(ch, name)) continue;
            // Game time stands still between calls of advance(), so equal times mean the same
            // step. Loops are exempt.
            if (!loop && channels_[size_t(ch)].startMs == clockMs_) return false;
            ++copies;
            // `order` decides instead of startMs, because loops started in one step share the same
            // time.
            if (oldest < 0 || channels_[size_t(ch)].order < channels_[size_t(oldest)].order) oldest = ch;
        }
        if (copies < kMaxCopies) return true;
        Mix_HaltChannel(oldest);
        channels_[size_t(oldest)].sound.clear();
        return true;
    }

    int channelCount() const { return static_cast<int>(channels_.size()); }

    bool playingOn(int ch, const std::string& name) const {
        // The note alone isn't enough: it outlives a sound that ran to its end. The mixer must
        // still be playing, and playing this very chunk.
        if (name.empty() || channels_[size_t(ch)].sound != name || !Mix_Playing(ch)) return false;
        const auto it = sounds_.find(name);
        return it != sounds_.end() && Mix_GetChunk(ch) == it->second.chunk;
    }

    int freeChannel() {
        for (int ch = 0; ch < channelCount(); ++ch)
            if (!Mix_Playing(ch)) return ch;
        // With 32 channels all busy, 64 are allocated and channel 32, the first new one, is
        // returned. channels_ grows along to keep its indices equal to channel numbers.
        const int first = channelCount();
        channels_.resize(size_t(Mix_AllocateChannels(std::max(kChannels, first * 2))));
        return first;
    }

    std::unordered_map<std::string, SoundData> sounds_;
    std::vector<Channel> channels_;
    std::uint64_t started_ = 0;
    double clockMs_ = 0;
    // Indexed by SoundGroup.
    double groupLevel_[2] = {1, 1};
    bool musicPaused_ = false;
};

// Without a sound card ALSA's library writes its own complaints on stderr while SDL tries it;
// the reason is told once, in the game's own line, instead.
class QuietStderr {
public:
#ifdef __unix__
    // Swaps the file descriptor itself, as C libraries write past std::cerr. This holds for the
    // whole process until the destructor puts the saved one back.
    QuietStderr() : saved_(dup(STDERR_FILENO)) {
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        // Without a saved copy nothing was redirected, so there is nothing to restore.
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }

private:
    int saved_;
#endif
};

std::unique_ptr<Audio> silent(const std::string& soundsDir, const std::string& why) {
    std::cerr << "quillo: no audio device (" << why << "); playing silent\n";
    return std::make_unique<HeadlessAudio>(soundsDir);
}

}  // namespace

std::unique_ptr<Audio> openSdlAudio(const std::string& soundsDir) {
    std::optional<std::string> failure;
    {
        // The block ends before silent() is called; otherwise its message would go to /dev/null as
        // well.
        const QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            // The text is copied into a string, so later SDL calls can't change it.
            failure = SDL_GetError();
        } else if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            failure = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (failure) return silent(soundsDir, *failure);
    auto audio = std::make_unique<SdlAudio>();
    audio->load(soundsDir);
    return audio;
}

}  // namespace quillo
