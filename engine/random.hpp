// The game's one random source. Seeded, so a run repeats exactly; a "fresh seed" is drawn
// from the source itself, which keeps a replay on the same sequence.
#pragma once

#include <cstdint>
#include <random>

namespace quillo {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}

    void seed(std::uint64_t s) { engine_.seed(s); }
    void freshSeed() { engine_.seed(engine_()); }

    // A real number from 0 up to but not including n.
    double real(double n) { return n * unit(); }
    // A real number between a and b.
    double range(double a, double b) { return a + (b - a) * unit(); }
    // A random number between 0 and n, rounded up: 1 comes up once in n draws.
    int roundedUp(double n);

private:
    double unit() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
    std::mt19937_64 engine_;  // fully defined by the standard: the same numbers on every system
};

}  // namespace quillo
