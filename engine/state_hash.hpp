// A 64-bit hash of a game state, built up value by value: the same values in the same order
// give the same hash on every run and every system.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace quillo {

class StateHash {
public:
    void add(std::uint64_t v) {
        // splitmix64's finaliser on the running value: cheap, and every bit of v reaches every bit.
        std::uint64_t z = (h_ ^ v) + 0x9e3779b97f4a7c15ull;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        h_ = z ^ (z >> 31);
    }
    void add(std::int64_t v) { add(static_cast<std::uint64_t>(v)); }
    void add(int v) { add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    void add(bool v) { add(static_cast<std::uint64_t>(v)); }
    void add(double v) {
        if (v == 0) v = 0;  // -0 and 0 behave alike
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        add(bits);
    }
    void add(std::string_view s) {
        std::uint64_t fnv = 0xcbf29ce484222325ull;
        for (unsigned char c : s) fnv = (fnv ^ c) * 0x100000001b3ull;
        add(static_cast<std::uint64_t>(s.size()));
        add(fnv);
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 0x51ed270b27a1f3c5ull;
};

}  // namespace quillo
