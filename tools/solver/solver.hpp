// The level solver: plays a level in the real game, headless and frame by frame, and searches
// for the win with the fewest counted jumps. What it finds replays as an input script.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "state/store.hpp"

namespace quillo {

struct SolveOptions {
    std::string room;  // a room name or the path of a map
    int maxJumps = 10;
    double budgetSeconds = 60;
    long long frameBudget = 0;  // stop after simulating this many frames (0: no bound); on one thread the search
                                // then ends at the same place on every machine
    int threads = 0;  // 0: one per core
    OsKind os = OsKind::Other;
    std::uint64_t seed = 1;
    int jumpaim = 1;  // the jump prediction setting the search plays with

    // The moves tried from every state where the figure stands.
    double jumpStep = 3;         // degrees between ground jump directions (refined where two end apart)
    double secondJumpStep = 20;  // degrees between second jump directions
    int secondJumpEvery = 2;     // frames between the moments of a flight a second jump is tried at
    double skimStep = 5;         // degrees between the free ground jumps made falling, just before a landing
    double launchGrid = 6;       // second jumps (and ground jumps in flight) from places closer than this are tried once
    double shotStep = 5;         // degrees between rocket directions
    std::vector<int> waits{20, 60, 150};  // frames to wait, in levels where things move by themselves
    int maxFreeMoves = 3;        // uncounted moves in a row
    double mergeGrid = 8;        // states whose figures stand closer than this are one state
    int layerLimit = 2000;       // states kept per count of jumps; beyond it the nearest to the goal stay
};

struct SolveResult {
    enum class Outcome { Won, NoWin, OutOfBudget };
    Outcome outcome = Outcome::NoWin;
    int jumps = -1;         // counted jumps of the win found
    long long frames = 0;   // frames the win takes
    int medal = 0;          // the medal it earns, for a level of the catalogue
    int ruledOut = -1;      // every route with at most this many counted jumps was searched without a win
    bool trimmed = false;   // some states were dropped for the layer limit: "ruled out" is then within it
    long long states = 0;   // states searched
    long long framesRun = 0;
    double seconds = 0;
    int threads = 1;
    std::vector<std::string> script;  // the win as an input script
};

// Throws GameError for a room or map that does not exist.
SolveResult solve(const SolveOptions& options, std::ostream* progress = nullptr);

// A script played in the level from its start, as the solver and the proof test play it.
struct Replay {
    bool won = false;
    int jumps = 0;
    long long frames = 0;
    std::uint64_t trace = 0;  // every frame's state hash folded in: equal traces, equal runs
};
Replay replay(const SolveOptions& options, const std::vector<std::string>& script);
Replay replayFile(const SolveOptions& options, const std::string& scriptPath);

// One line a person reads: what was found, how long it took.
std::string describe(const SolveOptions& options, const SolveResult& result);

}  // namespace quillo
