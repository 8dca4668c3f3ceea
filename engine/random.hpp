// The game's one random source. Seeded, so a run repeats exactly; a "fresh seed" is drawn
// from the source itself, which keeps a replay on the same sequence.
#pragma once

#include <cstdint>
#include <random>

namespace quillo {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed), seed_(seed) {}

    void seed(std::uint64_t s) {
        engine_.seed(s);
        seed_ = s;
        draws_ = 0;
    }
    void freshSeed() { seed(engine_()); }
    // The source's state in two numbers: the last seed and the draws since.
    std::uint64_t lastSeed() const { return seed_; }
    std::uint64_t draws() const { return draws_; }

    // A real number from 0 up to but not including n.
    double real(double n) { return n * unit(); }
    // A real number between a and b.
    double range(double a, double b) { return a + (b - a) * unit(); }
    // A random number between 0 and n, rounded up: 1 comes up once in n draws.
    int roundedUp(double n);

private:
    double unit() {
        ++draws_;
        return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
    }
    std::mt19937_64 engine_;  // fully defined by the standard: the same numbers on every system
    std::uint64_t seed_;
    std::uint64_t draws_ = 0;
};

}  // namespace quillo
