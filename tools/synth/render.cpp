/*
 * Mixes a parsed sound by adding its voices one after another into a single buffer. render picks
 * the effect or music mixer; both work out gate, start and amplitude for each voice and pass them
 * to addVoice, which makes the wave or noise, filters it and applies the envelope sample by
 * sample. Oscillator phase, noise and filter state live inside one addVoice call, so voices cannot
 * disturb each other. Master gain follows the full sum, and the limiter comes last because it is
 * not linear.
 */
#include "tools/synth/render.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quillo::synth {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = kSampleRate;

double sweepAt(const Sweep& s, double t, double whole) {
    const double span = s.time > 0 ? s.time : whole;
    // Equal ends return early, which also keeps a sweep from 0 to 0 away from the division below.
    if (s.from == s.to || span <= 0) return s.to;
    const double u = std::clamp(t / span, 0.0, 1.0);
    if (s.curve == Curve::Linear) return s.from + (s.to - s.from) * u;
    // Moves by equal ratios: from 200 to 800, halfway gives 400, where the linear curve gives 500.
    // Neither end may be zero here.
    return s.from * std::pow(s.to / s.from, u);
}

// splitmix64: any seed, including 0, gives a good stream.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed) {}
    double next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The top 53 bits fit a double exactly and are scaled to [-1, 1).
        return double(z >> 11) * (2.0 / 9007199254740992.0) - 1.0;
    }

private:
    std::uint64_t state_;
};

// Level before the gate closes. Decay eases out (quadratic), which sounds less
// mechanical than a straight line and still lands exactly on the sustain level.
double held(const Envelope& e, double t) {
    // A zero attack or decay fails its comparison, so neither division sees a zero.
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    if (t < e.decay) {
        const double u = 1 - t / e.decay;
        return e.sustain + (1 - e.sustain) * u * u;
    }
    return e.sustain;
}

double envelopeAt(const Envelope& e, double t, double gate) {
    if (t < gate) return held(e, t);
    const double u = (t - gate) / e.release;
    if (u >= 1) return 0;
    // Release falls from the level reached when the gate closed, so a short note does not jump:
    // attack 0.1 with gate 0.05 starts its release at 0.5.
    return held(e, gate) * (1 - u) * (1 - u);
}

// Topology-preserving state-variable filter: stays stable while its cutoff sweeps.
class Svf {
public:
    void tune(double cutoff, double q) {
        // Skips the costly tangent while the cutoff stands still. Only the cutoff is compared, so
        // q must stay the same for the life of a filter.
        if (cutoff == cutoff_) return;
        cutoff_ = cutoff;
        // The tangent runs off to infinity at half the sample rate, so the cutoff stops just short
        // of it.
        const double g = std::tan(kPi * std::min(cutoff, kRate * 0.49) / kRate);
        k_ = 1 / q;
        a1_ = 1 / (1 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    double low(double v0) {
        step(v0);
        return v2_;
    }
    double high(double v0) {
        step(v0);
        return v0 - k_ * v1_ - v2_;
    }

private:
    // Advances the filter by one sample, so call either low or high once per sample. Both outputs
    // must be computed before ic1_ and ic2_ are overwritten, as they use the old values.
    void step(double v0) {
        const double v3 = v0 - ic2_;
        v1_ = a1_ * ic1_ + a2_ * v3;
        v2_ = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1_ - ic1_;
        ic2_ = 2 * v2_ - ic2_;
    }
    double cutoff_ = -1, k_ = 0, a1_ = 0, a2_ = 0, a3_ = 0;
    double ic1_ = 0, ic2_ = 0, v1_ = 0, v2_ = 0;
};

// Rounds off the jumps of square and saw waves, which would otherwise alias into
// a harsh fizz on high notes.
double blep(double t, double dt) {
    // The correction is nonzero only within one step of the wrap: it climbs to 1 just before and
    // restarts from -1 just after. Subtracted from a saw, it brings both sides of the jump to 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

double oscillator(Wave w, double phase, double dt, double duty) {
    switch (w) {
    case Wave::Sine:
        return std::sin(2 * kPi * phase);
    case Wave::Triangle:
        // Starts at zero rising, like the sine.
        if (phase < 0.25) return 4 * phase;
        if (phase < 0.75) return 2 - 4 * phase;
        return 4 * phase - 4;
    case Wave::Saw:
        return 2 * phase - 1 - blep(phase, dt);
    case Wave::Square: {
        double v = phase < duty ? 1 : -1;
        v += blep(phase, dt);
        // Shifts the phase so that the falling edge at duty lands on 0, where blep expects a jump.
        v -= blep(std::fmod(phase + 1 - duty, 1.0), dt);
        return v - (2 * duty - 1);  // a narrow pulse would otherwise carry an offset
    }
    case Wave::Noise:
        break;
    }
    return 0;
}

double soundingSeconds(const Voice& v, double gate) { return gate + v.env.release; }

// Adds one voice, `gate` seconds held, starting at sample `start`. With `wrap` > 0 the
// samples fold round modulo `wrap`; otherwise those past the buffer's end are dropped.
void addVoice(std::vector<double>& out, const Voice& v, double pitch, double gate, long start, double amp,
              long wrap) {
    const double sounding = soundingSeconds(v, gate);
    const long count = std::lround(sounding * kRate);
    const double ratio = std::pow(2.0, v.detune / 12);
    Noise noise(v.seed);
    double value = noise.next(), phase = 0;
    Svf lp, hp;
    for (long i = 0; i < count; ++i) {
        const double t = i / kRate;
        // A note's pitch wins over the voice's own sweep. With neither, f equals the sample rate,
        // so undetuned noise draws a new value every sample.
        double f = pitch > 0 ? pitch : v.hasFreq ? sweepAt(v.freq, t, sounding) : kRate;
        f *= ratio;
        if (v.vibrato.depth > 0 && t >= v.vibrato.delay)
            f *= std::pow(2.0, v.vibrato.depth / 12 * std::sin(2 * kPi * v.vibrato.rate * (t - v.vibrato.delay)));
        double s;
        if (v.wave == Wave::Noise) {
            s = value;
            // Each noise value is held until the phase reaches 1: f at a quarter of the sample
            // rate keeps it for four samples.
            phase += std::min(f / kRate, 1.0);
            if (phase >= 1) {
                phase -= std::floor(phase);
                value = noise.next();
            }
        } else {
            const double dt = std::min(f / kRate, 0.5);
            s = oscillator(v.wave, phase, dt, v.duty);
            // Phase is accumulated rather than computed from t, so a changing frequency bends the
            // wave without a jump.
            phase += dt;
            phase -= std::floor(phase);
        }
        if (v.lowpass.on) {
            lp.tune(sweepAt(v.lowpass.cutoff, t, sounding), v.lowpass.q);
            s = lp.low(s);
        }
        if (v.highpass.on) {
            hp.tune(sweepAt(v.highpass.cutoff, t, sounding), v.highpass.q);
            s = hp.high(s);
        }
        long at = start + i;
        if (wrap > 0)
            at %= wrap;
        else if (at >= long(out.size()))
            break;
        out[at] += s * envelopeAt(v.env, t, gate) * amp;
    }
}

std::vector<double> mixEffect(const Effect& e) {
    std::vector<double> out(std::size_t(std::lround(e.duration * kRate)), 0.0);
    for (const Voice& v : e.voices) {
        // A negative length means fill the effect: duration 1, start 0.2 and release 0.3 give a
        // gate of 0.5, so the tail ends with the buffer.
        const double gate = v.length >= 0 ? v.length : std::max(0.0, e.duration - v.start - v.env.release);
        addVoice(out, v, 0, gate, std::lround(v.start * kRate), v.gain, 0);
    }
    for (double& s : out) s *= e.gain;
    return out;
}

std::vector<double> mixMusic(const Music& m) {
    const double beatSeconds = 60 / m.tempo, beatSamples = beatSeconds * kRate;
    const long pass = std::lround(m.beats() * beatSamples);

    // Hits are gathered first because the buffer's size depends on the latest ending. The voice
    // pointers refer into m, which outlives them.
    struct Hit {
        const Voice* voice;
        double pitch, gate, amp;
        long start;
    };
    std::vector<Hit> hits;
    long end = pass;
    for (const Track& track : m.tracks) {
        const std::vector<Voice>& voices = m.instruments.at(track.instrument);
        for (const Note& n : track.notes) {
            // Rounded from the note's own beat, so rounding errors do not add up along the song.
            const long at = std::lround(n.beat * beatSamples);
            for (const Voice& v : voices) {
                const double gate = v.length >= 0 ? v.length : n.length * beatSeconds * track.gate;
                const long start = at + std::lround(v.start * kRate);
                const double amp = v.gain * track.gain * n.velocity;
                end = std::max(end, start + std::lround(soundingSeconds(v, gate) * kRate));
                // A note without frequencies plays once at pitch 0, leaving the voice its own
                // frequency; a chord adds one hit per frequency.
                if (n.freqs.empty()) hits.push_back({&v, 0, gate, amp, start});
                for (double f : n.freqs) hits.push_back({&v, f, gate, amp, start});
            }
        }
    }
    // A looping song keeps one pass and lays what rings past its end over its start.
    std::vector<double> out(std::size_t(m.loop ? pass : end), 0.0);
    for (const Hit& h : hits) addVoice(out, *h.voice, h.pitch, h.gate, h.start, h.amp, m.loop ? pass : 0);
    for (double& s : out) s *= m.gain;
    return out;
}

}  // namespace

double softLimit(double x) {
    constexpr double knee = 0.8;
    const double a = std::abs(x);
    if (a <= knee) return x;
    // The curve leaves the knee with slope 1, so there is no corner; an input of 1 comes out near
    // 0.952.
    const double y = knee + (1 - knee) * std::tanh((a - knee) / (1 - knee));
    return x < 0 ? -y : y;
}

std::vector<double> render(const Sound& sound) {
    std::vector<double> out =
        std::holds_alternative<Effect>(sound) ? mixEffect(std::get<Effect>(sound)) : mixMusic(std::get<Music>(sound));
    for (double& s : out) s = softLimit(s);
    return out;
}

}  // namespace quillo::synth
