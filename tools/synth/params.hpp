// What a sound parameter file describes, after parsing: an effect (layered voices) or
// a small score (tracks of notes played by instruments made of voices).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace quillo::synth {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Triangle, Saw, Noise };
enum class Curve { Linear, Exp };

// A value that moves from `from` to `to` over `time` seconds, then stays at `to`.
struct Sweep {
    double from = 0, to = 0;
    Curve curve = Curve::Exp;
    double time = -1;  // < 0: over the voice's whole sounding length
};

// Attack and decay to `sustain`, held until the gate closes, then released to silence.
struct Envelope {
    double attack = 0.002, decay = 0, sustain = 1, release = 0.02;
};

struct Vibrato {
    double rate = 0;   // Hz
    double depth = 0;  // semitones either way
    double delay = 0;  // seconds before it starts
};

struct Filter {
    bool on = false;
    Sweep cutoff;
    double q = 0.7071;
};

struct Voice {
    Wave wave = Wave::Sine;
    double duty = 0.5;  // square only
    bool hasFreq = false;
    Sweep freq;          // for noise: how often a new random value is drawn
    double detune = 0;   // semitones
    Vibrato vibrato;
    Envelope env;
    double gain = 1;
    Filter lowpass, highpass;
    double start = 0;    // seconds after the effect (or the note) begins
    double length = -1;  // seconds held before release; < 0: to the effect's end, or the note's length
    std::uint32_t seed = 1;
};

struct Effect {
    double duration = 0;
    double gain = 1;
    std::vector<Voice> voices;
};

struct Note {
    double beat = 0;            // start, in beats from the song's start
    double length = 0;          // beats
    std::vector<double> freqs;  // empty: a hit at the instrument's own pitch
    double velocity = 1;
};

struct Track {
    std::string instrument;
    std::vector<Note> notes;  // rests leave gaps
    double gain = 1;
    double gate = 1;  // share of each note's length that is held before release
};

struct Music {
    double tempo = 120;  // beats (quarter notes) per minute
    int beatsPerBar = 4;
    int bars = 0;
    bool loop = false;
    double gain = 1;
    std::map<std::string, std::vector<Voice>> instruments;
    std::vector<Track> tracks;

    double beats() const { return double(bars) * beatsPerBar; }
};

using Sound = std::variant<Effect, Music>;

}  // namespace quillo::synth
