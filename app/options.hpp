// The command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quillo {

struct CommandLine {
    std::string room;        // a room name or the path of a Tiled map
    std::string os;          // windows, android, ios, other; empty: detect
    std::string saveDir;
    std::uint64_t seed = 1;
    bool headless = false;
    std::optional<long long> frames;
    std::string script;
    std::string screenshot;
    std::string record;
};

// Parses argv. Returns an exit code when the program should stop at once (--help, a bad option).
std::optional<int> parseCommandLine(int argc, char** argv, CommandLine& out);

}  // namespace quillo
