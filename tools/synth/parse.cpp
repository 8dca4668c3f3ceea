/*
 * Turns JSON text into an Effect or a Music and throws a ParamError at the first value it refuses.
 * loadSound reads the file, parseSoundText parses it, and parseSound picks parseEffect or
 * parseMusic by the "kind" field; both build voices through parseVoices. JSON objects are wrapped
 * in an Obj that carries the path from the root, so a message can read "tracks[2].gain: must be
 * between 0 and 10". Songs read their instruments before their tracks, because a track looks its
 * instrument up. Notes are a small text language: split into words, expanded, then laid out in
 * beats.
 */
#include "tools/synth/parse.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

namespace quillo::synth {

using nlohmann::json;

namespace {

// The root object has an empty path, so its messages go out without a leading colon.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw ParamError(where.empty() ? what : where + ": " + what);
}

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// One JSON object with the path that leads to it, so errors can say where they are.
class Obj {
public:
    Obj(const json& j, std::string path) : j_(j), path_(std::move(path)) {
        if (!j_.is_object()) synth::fail(path_, "must be an object");
    }

    std::string at(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
    // This member hides the free fail() inside the class, which is why the other methods write
    // synth::fail when they name a field's own path.
    [[noreturn]] void fail(const std::string& what) const { synth::fail(path_, what); }

    bool has(const char* key) const { return j_.contains(key); }
    const json& need(const char* key) const {
        if (!has(key)) fail("missing field " + inQuotes(key));
        return j_.at(key);
    }

    // A misspelt optional field would otherwise be silently ignored.
    void only(std::initializer_list<const char*> keys) const {
        for (const auto& item : j_.items()) {
            const std::string& k = item.key();
            // Any object may carry a "comment" field, whatever its list of keys.
            if (k == "comment") continue;
            if (std::none_of(keys.begin(), keys.end(), [&](const char* a) { return k == a; }))
                fail("unknown field " + inQuotes(k));
        }
    }

    double number(const char* key) const { return asNumber(need(key), at(key)); }
    double number(const char* key, double fallback) const { return has(key) ? number(key) : fallback; }

    // The fallback is returned without a range check, so a default may lie outside lo..hi. Only a
    // value written in the file is held to the bounds, both of which are allowed.
    double number(const char* key, double fallback, double lo, double hi) const {
        return has(key) ? required(key, lo, hi) : fallback;
    }
    double required(const char* key, double lo, double hi) const {
        const double v = number(key);
        if (v < lo || v > hi) synth::fail(at(key), "must be between " + fmt(lo) + " and " + fmt(hi));
        return v;
    }

    int integer(const char* key, int fallback, int lo, int hi) const {
        if (!has(key)) return fallback;
        const double v = required(key, lo, hi);
        // 4.0 passes and 4.5 does not. The range check has already run with int bounds, so the
        // cast below cannot overflow.
        if (v != std::floor(v)) synth::fail(at(key), "must be a whole number");
        return int(v);
    }

    std::string text(const char* key) const {
        const json& v = need(key);
        if (!v.is_string()) synth::fail(at(key), "must be a string");
        return v.get<std::string>();
    }

    bool flag(const char* key, bool fallback) const {
        if (!has(key)) return fallback;
        const json& v = j_.at(key);
        if (!v.is_boolean()) synth::fail(at(key), "must be true or false");
        return v.get<bool>();
    }

    static double asNumber(const json& v, const std::string& where) {
        if (!v.is_number()) synth::fail(where, "must be a number");
        const double d = v.get<double>();
        // NaN compares false with both bounds and would slip through the range check in
        // required(), so it has to stop here.
        if (!std::isfinite(d)) synth::fail(where, "must be a finite number");
        return d;
    }

    static std::string fmt(double v) {
        std::ostringstream s;
        // The stream's default precision gives six significant digits: 20947.5 prints in full,
        // 4294967295 as 4.29497e+09.
        s << v;
        return s.str();
    }

private:
    // A reference, not a copy: the JSON value must outlive this Obj.
    const json& j_;
    std::string path_;
};

// Half the sample rate, 22050 Hz, is the highest frequency the samples can carry.
constexpr double kMaxFreq = kSampleRate / 2.0;
constexpr double kMaxSeconds = 120;

// Reads a frequency given as a plain number or as a sweep object. `q` works both ways: it holds
// the default on entry and the file's value on return, and is null where no filter is being read.
Sweep parseSweep(const json& j, const std::string& where, double lo, double hi, bool isFilter, double* q) {
    Sweep s;
    if (j.is_number()) {
        // A plain number is a sweep that stays put. It has no room for "q" or "time", so both keep
        // their defaults.
        s.from = s.to = Obj::asNumber(j, where);
        s.curve = Curve::Linear;
    } else {
        if (!j.is_object()) fail(where, "must be a number or a sweep {\"from\", \"to\"}");
        Obj o(j, where);
        if (isFilter)
            o.only({"from", "to", "curve", "time", "q"});
        else
            o.only({"from", "to", "curve", "time"});
        s.from = o.number("from");
        s.to = o.number("to");
        const std::string curve = o.has("curve") ? o.text("curve") : "exp";
        if (curve == "exp")
            s.curve = Curve::Exp;
        else if (curve == "linear")
            s.curve = Curve::Linear;
        else
            fail(o.at("curve"), "unknown curve " + inQuotes(curve) + " (linear or exp)");
        // -1 stands for a missing time and means the voice's whole length. The check below looks
        // only at a written time, so -1 cannot be asked for in the file.
        s.time = o.number("time", -1);
        if (o.has("time") && s.time <= 0) fail(o.at("time"), "must be above 0");
        if (q) *q = o.number("q", *q, 0.1, 20);
    }
    // Both callers pass a lower bound above 0, so neither end of an exponential sweep can be zero
    // or negative.
    for (double v : {s.from, s.to})
        if (v < lo || v > hi) fail(where, "must be between " + Obj::fmt(lo) + " and " + Obj::fmt(hi) + " Hz");
    return s;
}

Filter parseFilter(const Obj& voice, const char* key) {
    Filter f;
    if (!voice.has(key)) return f;
    f.on = true;
    // The cutoff stops at 20947.5 Hz, a little short of half the sample rate.
    f.cutoff = parseSweep(voice.need(key), voice.at(key), 10, kMaxFreq * 0.95, true, &f.q);
    return f;
}

Wave parseWave(const std::string& name, const std::string& where) {
    static const std::map<std::string, Wave> waves{{"sine", Wave::Sine},
                                                   {"square", Wave::Square},
                                                   {"triangle", Wave::Triangle},
                                                   {"saw", Wave::Saw},
                                                   {"noise", Wave::Noise}};
    const auto it = waves.find(name);
    if (it == waves.end()) fail(where, "unknown waveform " + inQuotes(name) + " (sine, square, triangle, saw or noise)");
    return it->second;
}

// `index` is the voice's place in its list and feeds the default seed. `needFreq` is true for
// effects, where a pitched voice has nothing else to take its pitch from; instrument voices may
// leave it out and use the note's.
Voice parseVoice(const json& j, const std::string& where, std::uint32_t index, bool needFreq) {
    Obj o(j, where);
    o.only({"wave", "duty", "freq", "detune", "vibrato", "env", "gain", "lowpass", "highpass", "start", "length",
            "seed"});
    Voice v;
    v.wave = parseWave(o.text("wave"), o.at("wave"));
    v.duty = o.number("duty", 0.5, 0.01, 0.99);
    // Each voice gets its own noise, fixed by its place unless the file says otherwise.
    v.seed = static_cast<std::uint32_t>(o.number("seed", index + 1, 0, 4294967295.0));
    if (o.has("freq")) {
        v.hasFreq = true;
        v.freq = parseSweep(o.need("freq"), o.at("freq"), 1, kMaxFreq, false, nullptr);
    } else if (needFreq && v.wave != Wave::Noise) {
        // Called only for its error: the field is known to be missing, so this throws.
        o.need("freq");
    }
    v.detune = o.number("detune", 0, -48, 48);
    if (o.has("vibrato")) {
        Obj vib(o.need("vibrato"), o.at("vibrato"));
        vib.only({"rate", "depth", "delay"});
        v.vibrato.rate = vib.required("rate", 0, 50);
        v.vibrato.depth = vib.required("depth", 0, 12);
        v.vibrato.delay = vib.number("delay", 0, 0, kMaxSeconds);
    }
    if (o.has("env")) {
        Obj env(o.need("env"), o.at("env"));
        env.only({"attack", "decay", "sustain", "release"});
        // Edges shorter than a millisecond click.
        v.env.attack = env.number("attack", v.env.attack, 0.001, kMaxSeconds);
        // Each fallback is the value already in the struct, so a field left out keeps the Envelope
        // default.
        v.env.decay = env.number("decay", v.env.decay, 0, kMaxSeconds);
        v.env.sustain = env.number("sustain", v.env.sustain, 0, 1);
        v.env.release = env.number("release", v.env.release, 0.001, kMaxSeconds);
    }
    v.gain = o.number("gain", 1, 0, 10);
    v.lowpass = parseFilter(o, "lowpass");
    v.highpass = parseFilter(o, "highpass");
    v.start = o.number("start", 0, 0, kMaxSeconds);
    // -1 marks an open length. The range is checked apart from the read, so the default passes
    // while a written -1 is refused.
    v.length = o.number("length", -1);
    if (o.has("length") && (v.length < 0 || v.length > kMaxSeconds))
        fail(o.at("length"), "must be between 0 and " + Obj::fmt(kMaxSeconds));
    return v;
}

std::vector<Voice> parseVoices(const json& j, const std::string& where, bool needFreq) {
    std::vector<Voice> voices;
    if (j.is_object()) {
        // A lone voice counts as a list of one: it takes index 0, and so the same default seed as
        // the first voice of a list.
        voices.push_back(parseVoice(j, where, 0, needFreq));
        return voices;
    }
    if (!j.is_array() || j.empty()) fail(where, "must be a voice or a non-empty list of voices");
    for (std::size_t i = 0; i < j.size(); ++i)
        voices.push_back(parseVoice(j[i], where + "[" + std::to_string(i) + "]", std::uint32_t(i), needFreq));
    return voices;
}

Effect parseEffect(const Obj& o) {
    o.only({"kind", "duration", "gain", "voices"});
    Effect e;
    e.duration = o.required("duration", 0.001, kMaxSeconds);
    e.gain = o.number("gain", 1, 0, 10);
    e.voices = parseVoices(o.need("voices"), o.at("voices"), true);
    // Anything still sounding at the end would be cut off with a click.
    for (std::size_t i = 0; i < e.voices.size(); ++i) {
        const Voice& v = e.voices[i];
        // An open length counts as 0, so only the start and the release must fit: start 0.1 and
        // release 0.02 need a duration of at least 0.12.
        const double end = v.start + std::max(v.length, 0.0) + v.env.release;
        // Half a sample of slack, about 0.00001 s, absorbs rounding in the sum.
        if (end > e.duration + 0.5 / kSampleRate)
            fail(o.at("voices") + "[" + std::to_string(i) + "]",
                 "ends at " + Obj::fmt(end) + " s, after the duration " + Obj::fmt(e.duration) + " s");
    }
    return e;
}

// --- notes ---------------------------------------------------------------------------

double noteLength(const std::string& text, const std::string& tok, const std::string& where) {
    // "8" is an eighth, "4." a dotted quarter, "2~8" a half tied to an eighth.
    double beats = 0;
    std::size_t pos = 0;
    while (true) {
        std::size_t end = pos;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        // At most two digits, so stoi cannot overflow. Empty text and a trailing "~" end here too,
        // since no digit follows.
        if (end == pos || end - pos > 2) fail(where, "bad note " + inQuotes(tok));
        const int n = std::stoi(text.substr(pos, end - pos));
        if (n < 1 || n > 64) fail(where, "bad note " + inQuotes(tok));
        // A whole note is 4 beats: "4." gives 1 * 1.5 = 1.5, and "2~8" gives 2 + 0.5 = 2.5.
        double len = 4.0 / n;
        if (end < text.size() && text[end] == '.') {
            len *= 1.5;
            ++end;
        }
        beats += len;
        if (end == text.size()) break;
        // One dot per part: in "4.." the second dot lands here and is refused.
        if (text[end] != '~') fail(where, "bad note " + inQuotes(tok));
        pos = end + 1;
    }
    return beats;
}

std::vector<std::string> splitWords(const std::string& s) {
    std::istringstream in(s);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

constexpr std::size_t kMaxWords = 100000;

// Expands "[ ... ]*N" groups, which may nest.
std::vector<std::string> expandGroups(const std::vector<std::string>& words, const std::string& where) {
    // The bottom list is the result. Each "[" opens a new list on top, and its "]*N" takes that
    // list off and appends N copies to the one below, so "a [ b c ]*2" becomes a b c b c.
    std::vector<std::vector<std::string>> stack(1);
    for (const std::string& w : words) {
        // Brackets must stand apart from the notes: "[C4" is an ordinary word here and later fails
        // as a bad note.
        if (w == "[") {
            stack.emplace_back();
        } else if (w[0] == ']') {
            if (stack.size() < 2) fail(where, inQuotes(w) + " without a matching \"[\"");
            // Three to five characters leave one to three digits, so N is at most 999 and stoi
            // cannot overflow.
            const bool wellFormed = w.size() >= 3 && w.size() <= 5 && w[1] == '*' &&
                                std::all_of(w.begin() + 2, w.end(), [](char c) { return c >= '0' && c <= '9'; });
            if (!wellFormed)
                fail(where, "bad repeat " + inQuotes(w) + " (write ]*N)");
            const int n = std::stoi(w.substr(2));
            if (n < 1) fail(where, "bad repeat " + inQuotes(w));
            // The group comes off before the size check, so that back() is then the enclosing list
            // the copies go into.
            std::vector<std::string> group = std::move(stack.back());
            stack.pop_back();
            // Checked before any copying, because nesting multiplies: "[ [ x ]*999 ]*999" would
            // make 998001 words and is refused at the outer bracket.
            if (group.size() * n + stack.back().size() > kMaxWords) fail(where, "repeats to too many notes");
            for (int i = 0; i < n; ++i) stack.back().insert(stack.back().end(), group.begin(), group.end());
        } else {
            stack.back().push_back(w);
        }
    }
    if (stack.size() != 1) fail(where, "\"[\" without a matching \"]*N\"");
    return stack.front();
}

// What a track applies to its notes: the length of a note written without "/", and a shift in
// semitones for named pitches.
struct TrackDefaults {
    std::string length = "8";
    double transpose = 0;
};

std::vector<Note> parseNotes(const std::string& text, const TrackDefaults& d, int beatsPerBar, const std::string& where,
                             double* total) {
    std::vector<Note> notes;
    double beat = 0;
    for (const std::string& tok : expandGroups(splitWords(text), where)) {
        if (tok == "|") {
            // Bar lines are checked, so a miscounted bar is found where it is.
            const double bar = beat / beatsPerBar;
            // Lengths such as 4/12 are not exact in binary, so the sum is compared with a
            // tolerance. Groups are already expanded, so a bar line inside one is checked on every
            // pass.
            if (std::abs(bar - std::round(bar)) > 1e-9)
                fail(where, "bar line at beat " + Obj::fmt(beat) + " is not on a bar boundary");
            continue;
        }
        std::string head = tok, len = d.length;
        double velocity = 1;
        if (const auto at = head.find('@'); at != std::string::npos) {
            const std::string v = head.substr(at + 1);
            head.resize(at);
            char* end = nullptr;
            velocity = std::strtod(v.c_str(), &end);
            // *end catches trailing text such as "0.5z". The range test is written as a negation
            // so that NaN, which strtod accepts, fails too.
            if (v.empty() || *end != '\0' || !(velocity > 0 && velocity <= 1)) fail(where, "bad note " + inQuotes(tok));
        }
        if (const auto slash = head.find('/'); slash != std::string::npos) {
            len = head.substr(slash + 1);
            head.resize(slash);
        }
        const double beats = noteLength(len, tok, where);
        Note n{beat, beats, {}, velocity};
        // A rest moves the time on but adds no note.
        if (head == "r") {
            beat += beats;
            continue;
        }
        // "x" skips the pitches, and the empty list marks the note as a hit.
        if (head != "x") {
            std::size_t pos = 0;
            // pos may equal the size, so that "C4+" or an empty pitch yields one empty name and is
            // refused. For "C4+E4", pos goes 0, 3, 6 and the loop ends.
            while (pos <= head.size()) {
                const std::size_t plus = std::min(head.find('+', pos), head.size());
                const std::string name = head.substr(pos, plus - pos);
                try {
                    n.freqs.push_back(noteFrequency(name) * std::pow(2.0, d.transpose / 12));
                } catch (const ParamError&) {
                    // The pitch's own error knows neither the path nor the whole word, so it is
                    // replaced by one that gives both.
                    fail(where, "bad note " + inQuotes(tok));
                }
                pos = plus + 1;
            }
        }
        notes.push_back(n);
        beat += beats;
    }
    *total = beat;
    return notes;
}

// Needs the song's bars, beats per bar and instruments already filled in `m`.
Track parseTrack(const Obj& o, const Music& m) {
    o.only({"instrument", "notes", "length", "gain", "gate", "transpose", "repeat"});
    Track t;
    t.instrument = o.text("instrument");
    const auto inst = m.instruments.find(t.instrument);
    if (inst == m.instruments.end()) fail(o.at("instrument"), "unknown instrument " + inQuotes(t.instrument));
    t.gain = o.number("gain", 1, 0, 10);
    t.gate = o.number("gate", 1, 0.01, 4);
    TrackDefaults d;
    if (o.has("length")) {
        d.length = o.text("length");
        // Called only to check the text, so a bad default is reported at "length" even when every
        // note writes its own.
        noteLength(d.length, d.length, o.at("length"));
    }
    d.transpose = o.number("transpose", 0, -48, 48);
    const int repeat = o.integer("repeat", 1, 1, 1000);

    std::string text;
    const json& notes = o.need("notes");
    if (notes.is_string()) {
        text = notes.get<std::string>();
    } else if (notes.is_array()) {
        for (const json& line : notes) {
            if (!line.is_string()) fail(o.at("notes"), "must be a string or a list of strings");
            // The space keeps the last word of one line from joining the first of the next. A
            // group may run over several lines.
            text += line.get<std::string>() + " ";
        }
    } else {
        fail(o.at("notes"), "must be a string or a list of strings");
    }
    double beats = 0;
    const std::vector<Note> once = parseNotes(text, d, m.beatsPerBar, o.at("notes"), &beats);
    for (int r = 0; r < repeat; ++r)
        for (Note n : once) {
            // Each copy shifts by whole passes: with 4 beats a pass, the third copy starts at beat
            // 8.
            n.beat += r * beats;
            t.notes.push_back(n);
        }
    const double total = beats * repeat;
    // A track must fill the song exactly: in 8 bars of 4 beats, an 8-beat pattern needs repeat 4.
    // Silence at the end has to be written as rests.
    if (std::abs(total - m.beats()) > 1e-9)
        fail(o.at("notes"), "lasts " + Obj::fmt(total) + " beats, the song " + Obj::fmt(m.beats()));

    // Instruments are parsed before it is known how they are played, so their voices' missing
    // pitches can only be judged here. Noise voices can do without one.
    const bool hits = std::any_of(t.notes.begin(), t.notes.end(), [](const Note& n) { return n.freqs.empty(); });
    if (hits)
        for (const Voice& v : inst->second)
            if (!v.hasFreq && v.wave != Wave::Noise)
                fail(o.at("notes"), "\"x\" hits need every voice of " + inQuotes(t.instrument) + " to have a freq");
    return t;
}

Music parseMusic(const Obj& o) {
    o.only({"kind", "tempo", "beats_per_bar", "bars", "loop", "gain", "instruments", "tracks"});
    Music m;
    m.tempo = o.required("tempo", 20, 400);
    m.beatsPerBar = o.integer("beats_per_bar", 4, 1, 16);
    // integer() would quietly return its fallback of 0 for a missing field, so its presence is
    // checked first.
    o.need("bars");
    m.bars = o.integer("bars", 0, 1, 1000);
    // 60 bars of 4 beats at tempo 120 last 240 * 60 / 120 = 120 s, which is still allowed.
    if (m.beats() * 60 / m.tempo > kMaxSeconds) o.fail("song is longer than " + Obj::fmt(kMaxSeconds) + " s");
    m.loop = o.flag("loop", false);
    m.gain = o.number("gain", 1, 0, 10);

    // Refuses anything but an object before the loop, and supplies the path for each instrument.
    Obj inst(o.need("instruments"), o.at("instruments"));
    for (const auto& item : o.need("instruments").items())
        if (item.key() != "comment")
            m.instruments[item.key()] = parseVoices(item.value(), inst.at(item.key()), false);

    const json& tracks = o.need("tracks");
    if (!tracks.is_array() || tracks.empty()) fail(o.at("tracks"), "must be a non-empty list");
    for (std::size_t i = 0; i < tracks.size(); ++i)
        m.tracks.push_back(parseTrack(Obj(tracks[i], o.at("tracks") + "[" + std::to_string(i) + "]"), m));
    return m;
}

}  // namespace

// Takes a letter A to G, an optional "#" or "b", and one octave digit. A4 is 12 * 5 + 9 = 69,
// giving 440 Hz; C4 is 60, about 261.6 Hz.
double noteFrequency(const std::string& name) {
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw ParamError("bad note " + inQuotes(name));
    int semitone = steps[name[0] - 'A'];
    std::size_t pos = 1;
    if (name[pos] == '#') {
        // The step may leave 0..11, which the sum below carries into the next octave: B#3 is 12 *
        // 4 + 12 = 60, the same as C4.
        ++semitone;
        ++pos;
    } else if (name[pos] == 'b') {
        --semitone;
        ++pos;
    }
    // Exactly one character may remain. The length is tested first, so "C#" fails before its
    // missing digit is read, and "C10" fails as too long.
    if (pos + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[pos])))
        throw ParamError("bad note " + inQuotes(name));
    const int octave = name[pos] - '0';
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Sound parseSound(const json& j) {
    Obj o(j, "");
    const std::string kind = o.text("kind");
    if (kind == "effect") return parseEffect(o);
    if (kind == "music") return parseMusic(o);
    fail("kind", "unknown kind " + inQuotes(kind) + " (effect or music)");
}

Sound parseSoundText(const std::string& text) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        // nlohmann's text starts with its own error code, which means nothing to us.
        std::string what = e.what();
        if (const auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        throw ParamError("not valid JSON: " + what);
    }
    return parseSound(j);
}

Sound loadSound(const std::filesystem::path& path) {
    std::error_code ec;
    // On some systems a directory opens like a file and fails only when read, so it is caught
    // first. With `ec` a failed lookup does not throw, and a missing file falls through to the
    // open check.
    if (std::filesystem::is_directory(path, ec)) throw ParamError("cannot be read: it is a directory");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ParamError("cannot be read");
    std::ostringstream text;
    // An empty file leaves `text` empty, which parseSoundText then refuses as invalid JSON.
    text << in.rdbuf();
    if (in.bad()) throw ParamError("cannot be read");
    return parseSoundText(text.str());
}

}  // namespace quillo::synth
