/*
 * Checks the sound synthesizer from its JSON description to the bytes of the WAV file. Most tests
 * build a small description or read a shipped one, turn it into a Sound with parseSound, and look
 * at the samples render returns as doubles. The header test goes one step further through
 * encodeWav, while the repeatability and error tests run the whole command with runSynth on files
 * in a scratch folder. Expected values are worked out from the sample rate, the tempo and the note
 * lengths, so no reference recordings are needed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/scratch_folder.hpp"
#include "tools/synth/cli.hpp"
#include "tools/synth/parse.hpp"
#include "tools/synth/render.hpp"
#include "tools/synth/wav.hpp"

namespace quillo::synth {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Without the build's rooms path, the folder is found from this source file: up out of tests, then
// into rooms/sounds.
fs::path soundsDir() {
#ifdef QUILLO_ROOMS_DIR
    return fs::path(QUILLO_ROOMS_DIR) / "sounds";
#else
    return fs::path(__FILE__).parent_path().parent_path() / "rooms" / "sounds";
#endif
}

// A missing file is named in the failure first; the parse of the unreadable stream then throws and
// ends the test.
json shipped(const std::string& name) {
    std::ifstream in(soundsDir() / (name + ".json"));
    EXPECT_TRUE(in) << name;
    return json::parse(in);
}

// Binary mode keeps the bytes as they are on every platform. A file that cannot be opened gives an
// empty vector.
std::vector<std::uint8_t> readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A scratch folder of its own per test, so two suites running at once do not share files.
class TempDir {
public:
    fs::path file(const std::string& name, const std::string& text) const {
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete when its path is returned.
        std::ofstream(folder_.path() / name) << text;
        return folder_.path() / name;
    }
    fs::path operator/(const std::string& name) const { return folder_.path() / name; }

private:
    quillo::ScratchFolder folder_{"quillo-synth"};
};

// Reads a little-endian number by starting from its highest byte: 44 AC 00 00 in hex becomes
// 0xAC44, which is 44100. at throws if the read runs past the end.
std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b.at(at + i);
    return v;
}
// Needs four bytes from at onwards; the header test asserts the full size before calling it.
std::string fourcc(const std::vector<std::uint8_t>& b, std::size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }

json toneEffect(double duration) {
    return {{"kind", "effect"},
            {"duration", duration},
            {"voices",
             {{{"wave", "sine"}, {"freq", 440}, {"env", {{"attack", 0.001}, {"release", 0.001}}}, {"gain", 0.5}}}}};
}

// A one-track song of sine notes, small enough to reason about sample by sample.
json sineSong(const std::string& notes, int bars, double release) {
    // At 105 beats a minute a beat lasts 60 / 105 s, which is 25200 samples, and a sixteenth 6300.
    // The notes must fill the given bars exactly, or parseSound refuses the song.
    return {{"kind", "music"},
            {"tempo", 105},  // 25200 samples a beat, so every sixteenth falls on a whole sample
            {"bars", bars},
            {"loop", true},
            {"instruments",
             {{"tone", {{"wave", "sine"}, {"env", {{"attack", 0.005}, {"sustain", 1}, {"release", release}}}, {"gain", 0.5}}}}},
            {"tracks", {{{"instrument", "tone"}, {"notes", notes}}}}};
}

// The largest jump between two neighbouring samples, a measure of how hard a click could be; 0 for
// fewer than two samples.
double largestStep(const std::vector<double>& s) {
    double m = 0;
    for (std::size_t i = 1; i < s.size(); ++i) m = std::max(m, std::abs(s[i] - s[i - 1]));
    return m;
}

TEST(SynthWav, HeaderMatchesPcm16MonoAndTheSampleCount) {
    for (double seconds : {0.001, 0.25, 1.0, 2.5}) {
        SCOPED_TRACE(seconds);
        const std::vector<std::uint8_t> b = encodeWav(render(parseSound(toneEffect(seconds))));
        // 0.001 s is 44.1 samples, rounded to 44, so that file is 44 + 88 = 132 bytes long.
        const std::uint32_t samples = std::uint32_t(std::lround(seconds * 44100));
        ASSERT_EQ(b.size(), 44 + 2 * samples);
        EXPECT_EQ(fourcc(b, 0), "RIFF");
        // The size field leaves out the eight bytes of the tag and of the field itself.
        EXPECT_EQ(le(b, 4, 4), b.size() - 8);
        EXPECT_EQ(fourcc(b, 8), "WAVE");
        EXPECT_EQ(fourcc(b, 12), "fmt ");
        EXPECT_EQ(le(b, 16, 4), 16u);
        EXPECT_EQ(le(b, 20, 2), 1u);  // PCM
        EXPECT_EQ(le(b, 22, 2), 1u);  // mono
        EXPECT_EQ(le(b, 24, 4), 44100u);
        // Bytes per second: 44100 samples of two bytes each.
        EXPECT_EQ(le(b, 28, 4), 88200u);
        EXPECT_EQ(le(b, 32, 2), 2u);
        EXPECT_EQ(le(b, 34, 2), 16u);
        EXPECT_EQ(fourcc(b, 36), "data");
        EXPECT_EQ(le(b, 40, 4), 2 * samples);
    }
    // Samples are signed little-endian; out-of-range values are held, not wrapped.
    const std::vector<std::uint8_t> b = encodeWav({0.5, -0.5, 3.0, -3.0});
    // 0.5 * 32767 is 16383.5, rounded away from zero to 16384. The scale is the same on both
    // sides, so full negative is -32767 and not -32768.
    EXPECT_EQ(std::int16_t(le(b, 44, 2)), 16384);
    EXPECT_EQ(std::int16_t(le(b, 46, 2)), -16384);
    EXPECT_EQ(std::int16_t(le(b, 48, 2)), 32767);
    EXPECT_EQ(std::int16_t(le(b, 50, 2)), -32767);
}

TEST(SynthLimiter, PassesQuietSamplesAndBendsLoudOnesBelowFullScale) {
    double last = 0;
    // Up to 0.8 either way the limiter must return its input unchanged.
    for (double x = -0.8; x <= 0.8; x += 0.01) EXPECT_DOUBLE_EQ(softLimit(x), x);
    for (double x = 0; x <= 6; x += 0.001) {
        const double y = softLimit(x);
        EXPECT_LE(y, 1.0);
        EXPECT_GE(y, last);                 // never folds back
        // The input moves by 0.001 each time, so the curve may never be steeper than the straight
        // part; the extra 1e-7 allows for rounding.
        EXPECT_LE(y - last, 0.0010001);     // no steps at the knee
        EXPECT_DOUBLE_EQ(softLimit(-x), -y);
        last = y;
    }
    // Three loud voices stacked: the result is loud but stays under full scale.
    json e = toneEffect(0.2);
    // Three equal voices of gain 0.5, raised by 1.4, would add up to about 2.1 without the
    // limiter.
    e["gain"] = 1.4;
    e["voices"].push_back(e["voices"][0]);
    e["voices"].push_back(e["voices"][0]);
    const std::vector<double> s = render(parseSound(e));
    // Compares by size without the sign, so a trough counts as much as a crest.
    const double peak = std::abs(*std::max_element(s.begin(), s.end(), [](double a, double b) { return std::abs(a) < std::abs(b); }));
    EXPECT_GT(peak, 0.95);
    EXPECT_LT(peak, 1.0);
}

TEST(SynthNotes, AreTimedAndTuned) {
    struct Case {
        std::string notes;
        std::vector<double> beats, lengths, freqs;  // freqs: first pitch of each note, 0 for a hit
    };
    // A quarter is one beat, a dot adds half and "~" ties a further length on, so "r/2~4" rests
    // for 2 + 1 = 3 beats. Every case fills its one bar of four beats: "[ [ C5/8 ]*2 r/4 ]*2" is
    // twice 0.5 + 0.5 + 1.
    const std::vector<Case> cases = {
        {"A4/4 r/4 C4/2", {0, 2}, {1, 2}, {440, 261.6256}},
        {"F#3/4. Bb5/8 x/2", {0, 1.5, 2}, {1.5, 0.5, 2}, {184.9972, 932.3275, 0}},
        {"[ E4/16 ]*4 r/2~4 |", {0, 0.25, 0.5, 0.75}, {0.25, 0.25, 0.25, 0.25}, {329.6276, 329.6276, 329.6276, 329.6276}},
        {"[ [ C5/8 ]*2 r/4 ]*2", {0, 0.5, 2, 2.5}, {0.5, 0.5, 0.5, 0.5}, {523.2511, 523.2511, 523.2511, 523.2511}},
        {"C4+E4+G4/1", {0}, {4}, {261.6256}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notes);
        json j = sineSong(c.notes, 1, 0.01);
        j["instruments"]["tone"]["freq"] = 100;  // lets "x" hits play
        const Music m = std::get<Music>(parseSound(j));
        const std::vector<Note>& n = m.tracks.at(0).notes;
        // Stops the test on a wrong count, since the loop indexes the expected lists by the parsed
        // notes.
        ASSERT_EQ(n.size(), c.beats.size());
        for (std::size_t i = 0; i < n.size(); ++i) {
            EXPECT_DOUBLE_EQ(n[i].beat, c.beats[i]) << i;
            EXPECT_DOUBLE_EQ(n[i].length, c.lengths[i]) << i;
            // A hit carries no pitch of its own; 0 in the table stands for that empty list.
            if (c.freqs[i] == 0)
                EXPECT_TRUE(n[i].freqs.empty());
            else
                EXPECT_NEAR(n[i].freqs.at(0), c.freqs[i], 1e-3) << i;
        }
    }
    // The loop above compares only the first pitch of each note, so the chord's three are counted
    // here.
    const Music chord = std::get<Music>(parseSound(sineSong("C4+E4+G4/1", 1, 0.01)));
    EXPECT_EQ(chord.tracks[0].notes[0].freqs.size(), 3u);
}

TEST(SynthRender, SameFileGivesTheSameBytes) {
    const TempDir dir;
    for (const std::string name : {"rockethit_sfx", "menumusic"}) {
        SCOPED_TRACE(name);
        const std::string in = (soundsDir() / (name + ".json")).string();
        std::ostringstream err;
        ASSERT_EQ(runSynth({in, (dir / "a.wav").string()}, err), 0) << err.str();
        ASSERT_EQ(runSynth({in, (dir / "b.wav").string()}, err), 0) << err.str();
        const std::vector<std::uint8_t> a = readBytes(dir / "a.wav"), b = readBytes(dir / "b.wav");
        // Two files that could not be read would compare as equal, so there must be more than a
        // 44-byte header.
        EXPECT_GT(a.size(), 44u);
        EXPECT_TRUE(a == b);
    }
    // The noise really follows the seed rather than being a fixed table.
    json e = {{"kind", "effect"}, {"duration", 0.1}, {"voices", {{{"wave", "noise"}, {"gain", 0.3}}}}};
    const std::vector<double> first = render(parseSound(e));
    // Nothing but the seed changes between the two renders, so any difference comes from it.
    e["voices"][0]["seed"] = 77;
    EXPECT_NE(first, render(parseSound(e)));
}

// Playing a looping file twice in a row must sound exactly like the song written out
// twice: then its last sample leads into its first as any two neighbours do, and no
// note that rings past the end is lost.
TEST(SynthLoop, RepeatingTheFileEqualsPlayingTheSongOn) {
    std::vector<std::pair<std::string, json>> songs = {
        {"note held over the end", sineSong("C4/4 E4/4 G4/4 C5/4 | G4/1 |", 2, 0.4)},
        {"only a late note with a long tail", sineSong("r/2. A4/8 C5/8 |", 1, 0.9)},
        {"menumusic", shipped("menumusic")},
        {"menumusicnotloop", shipped("menumusicnotloop")},
    };
    for (const auto& [what, song] : songs) {
        SCOPED_TRACE(what);
        // The comparison below holds only for songs that carry their tail round to the start.
        ASSERT_TRUE(song.value("loop", false));
        json twice = song;
        twice["bars"] = song["bars"].get<int>() * 2;
        // Bars and repeats are doubled together, since a track must last as long as its song. A
        // track without the field counts as played once.
        for (json& t : twice["tracks"]) t["repeat"] = t.value("repeat", 1) * 2;
        const std::vector<double> once = render(parseSound(song)), both = render(parseSound(twice));
        ASSERT_EQ(both.size(), 2 * once.size());
        double worst = 0;
        // The index wraps, so the second half of the long version is compared with the same short
        // one. Its first half must match too, which means the ringing end is already there at the
        // very start.
        for (std::size_t i = 0; i < both.size(); ++i) worst = std::max(worst, std::abs(both[i] - once[i % once.size()]));
        EXPECT_LT(worst, 1e-9);
        // The join itself is no bigger a step than the song takes anywhere else.
        EXPECT_LE(std::abs(once.front() - once.back()), largestStep(once));
    }
    // A tail carried over the end is heard at the start rather than cut off.
    const std::vector<double> late = render(parseSound(sineSong("r/2. A4/8 C5/8 |", 1, 0.9)));
    double head = 0;
    for (std::size_t i = 0; i < 2000; ++i) head = std::max(head, std::abs(late[i]));
    EXPECT_GT(head, 0.1);
}

TEST(SynthShipped, EverySoundRendersCleanlyAtASensibleLength) {
    struct Case {
        std::string name;
        double minSeconds, maxSeconds;
    };
    // The lengths are allowed ranges in seconds, ends included.
    const std::vector<Case> cases = {
        {"fall_sfx", 0.1, 0.5},       {"menuclick_sfx", 0.02, 0.15}, {"bounce_sfx", 0.2, 0.8},
        {"rocketfire_sfx", 0.2, 1.0}, {"rockethit_sfx", 0.5, 2.0},   {"blockdestroy_sfx", 0.2, 1.0},
        {"death_sfx", 0.3, 1.5},      {"lava_sfx", 0.15, 1.0},       {"robot_sfx", 0.2, 1.0},
        {"menumusic", 16, 32},        {"menumusicnotloop", 10, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Sound sound = parseSound(shipped(c.name));
        const std::vector<double> s = render(sound);
        const double seconds = double(s.size()) / kSampleRate;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
        double peak = 0;
        for (double v : s) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.3);   // clearly audible
        EXPECT_LT(peak, 0.95);  // not pressed flat by the limiter
        // Only effects must begin and end near silence; a looping song may be in the middle of a
        // note at its join.
        if (std::holds_alternative<Effect>(sound)) {
            // Starts from and returns to silence, so it never clicks on or off.
            EXPECT_LT(std::abs(s.front()), 0.01);
            EXPECT_LT(std::abs(s.back()), 0.001);
        } else {
            // Both songs must loop, menumusicnotloop as well, whatever its name says.
            EXPECT_TRUE(std::get<Music>(sound).loop);
        }
    }
}

TEST(SynthErrors, BadFilesAreRefusedWithOneLineNamingTheFile) {
    const std::string voice = R"({"wave": "sine", "freq": 440})";
    const std::string song = R"({"kind": "music", "tempo": 120, "bars": 1,
        "instruments": {"t": {"wave": "sine"}}, "tracks": [{"instrument": "t", "notes": "NOTES"}]})";
    auto effect = [](const std::string& v) { return R"({"kind": "effect", "duration": 0.5, "voices": [)" + v + "]}"; };
    // Works on a copy of song, so the template keeps its NOTES marker for the next case.
    auto withNotes = [&](const std::string& n) { return std::string(song).replace(song.find("NOTES"), 5, n); };
    struct Case {
        std::string what, text, message;
    };
    // Each message is a part of the expected line, not all of it. The "u" case looks for "t"
    // followed by "notes", so it renames the track's instrument and leaves the definition alone.
    // In the bar line case C4/4 ends at beat 1, while a bar ends at 4; in the short track 2 + 1
    // beats fall short of 4.
    const std::vector<Case> cases = {
        {"not JSON", R"({"kind": "effect", )", "not valid JSON"},
        {"unknown kind", R"({"kind": "song"})", "unknown kind \"song\""},
        {"unknown waveform", effect(R"({"wave": "sqare", "freq": 440})"), "voices[0].wave: unknown waveform \"sqare\""},
        {"missing wave", effect(R"({"freq": 440})"), "voices[0]: missing field \"wave\""},
        {"missing freq", effect(R"({"wave": "saw"})"), "voices[0]: missing field \"freq\""},
        {"missing duration", R"({"kind": "effect", "voices": [)" + voice + "]}", "missing field \"duration\""},
        {"misspelt field", effect(R"({"wave": "sine", "freq": 440, "lowpas": 900})"), "unknown field \"lowpas\""},
        {"wrong type", effect(R"({"wave": "sine", "freq": "high"})"), "voices[0].freq: must be a number or a sweep"},
        {"frequency out of range", effect(R"({"wave": "sine", "freq": {"from": 0, "to": 440}})"), "freq: must be between 1 and 22050 Hz"},
        {"outlasts the effect", effect(R"({"wave": "sine", "freq": 440, "start": 0.3, "length": 0.3})"), "ends at 0.62 s"},
        {"bad note name", withNotes("H4/1"), "tracks[0].notes: bad note \"H4/1\""},
        {"note without octave", withNotes("C/1"), "bad note \"C/1\""},
        {"bad note length", withNotes("C4/5x r/2"), "bad note \"C4/5x\""},
        {"hit with no pitch", withNotes("x/1"), "\"x\" hits need every voice of \"t\" to have a freq"},
        {"misplaced bar line", withNotes("C4/4 | C4/2."), "bar line at beat 1 is not on a bar boundary"},
        {"track too short", withNotes("C4/2 D4/4"), "lasts 3 beats, the song 4"},
        {"unclosed repeat", withNotes("[ C4/4 D4/4"), "without a matching"},
        {"unknown instrument", std::string(song).replace(song.find("\"t\", \"notes\""), 3, "\"u\""), "unknown instrument \"u\""},
    };
    const TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites bad.json, and bad.wav must not appear in any of them.
        const fs::path in = dir.file("bad.json", c.text), out = dir / "bad.wav";
        std::ostringstream err;
        EXPECT_EQ(runSynth({in.string(), out.string()}, err), 1);
        const std::string msg = err.str();
        // rfind limited to position 0 tests whether the message starts with the input's path.
        EXPECT_EQ(msg.rfind(in.string() + ": ", 0), 0u) << msg;
        EXPECT_EQ(std::count(msg.begin(), msg.end(), '\n'), 1) << msg;
        EXPECT_NE(msg.find(c.message), std::string::npos) << msg;
        // A refused description must not leave an output file behind.
        EXPECT_FALSE(fs::exists(out));
    }
    std::ostringstream err;
    const std::string missing = (dir / "missing.json").string();
    EXPECT_EQ(runSynth({missing, (dir / "x.wav").string()}, err), 1);
    // Compared whole, unlike the cases above: a file that cannot be read gives the path, this
    // reason and nothing else.
    EXPECT_EQ(err.str(), missing + ": cannot be read\n");
}

}  // namespace
}  // namespace quillo::synth
