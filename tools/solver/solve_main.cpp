// quillo_solve: finds the win of a level with the fewest counted jumps and writes it as a proof.
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>

#include "engine/error.hpp"
#include "tools/solver/solver.hpp"

// Turns the command line into SolveOptions, runs the search and prints one result line to standard
// output. The win's script is saved only when one was found and a file was named. Errors from the
// search or the save end in exit code 1.
int main(int argc, char** argv) {
    using namespace quillo;
    SolveOptions o;
    std::string os, write;
    bool quiet = false;
    CLI::App app{"Searches a level for the win with the fewest counted jumps.\n"
                 "Exit code 0 when a win was found, 2 when none was, 1 on an error."};
    // Options copy these defaults when they are added, so this must come first. A repeated option
    // then takes its last value.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_option("room", o.room, "A room name (lvl1) or a Tiled .tmj map file")->required();
    app.add_option("--max-jumps", o.maxJumps, "Search routes of at most this many counted jumps")->check(CLI::NonNegativeNumber);
    app.add_option("--budget", o.budgetSeconds, "Stop after this many seconds")->check(CLI::PositiveNumber);
    // Zero means no frame limit. The count is checked between moves, so a run can overshoot it.
    app.add_option("--frame-budget", o.frameBudget, "Stop after simulating this many frames")->check(CLI::NonNegativeNumber);
    app.add_option("--threads", o.threads, "Threads to search with (default: one per core)")->check(CLI::NonNegativeNumber);
    app.add_option("--os", os, "Play as on this system: windows, android, ios (the touch layout) or other")
        ->check(CLI::IsMember({"windows", "android", "ios", "other"}));
    app.add_option("--write", write, "Save the win as an input script (a proof) in this file");
    // The step divides 360, rounded up: 50 gives 8 directions, the last at 350.
    app.add_option("--jump-step", o.jumpStep, "Degrees between ground jump directions")->check(CLI::PositiveNumber);
    app.add_option("--second-jump-step", o.secondJumpStep, "Degrees between second jump directions")->check(CLI::PositiveNumber);
    app.add_option("--merge-grid", o.mergeGrid, "Figures standing closer than this many units are one state")->check(CLI::PositiveNumber);
    app.add_option("--launch-grid", o.launchGrid, "Second jumps from places closer than this many units are tried once")->check(CLI::PositiveNumber);
    app.add_option("--layer-limit", o.layerLimit, "States kept per count of jumps")->check(CLI::PositiveNumber);
    app.add_flag("--quiet", quiet, "Print only the result");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help exits with 0; the library's own error codes become 1, keeping 2 for no win.
        return app.exit(e) == 0 ? 0 : 1;
    }
    try {
        // The result is dereferenced unchecked, so every name IsMember accepts must be known to
        // osFromName.
        if (!os.empty()) o.os = *osFromName(os);
        const SolveResult r = solve(o, quiet ? nullptr : &std::cerr);
        std::cout << describe(o, r) << '\n';
        if (r.outcome != SolveResult::Outcome::Won) return 2;
        if (!write.empty()) {
            std::ofstream out(write);
            out << "# Wins " << o.room << " with " << r.jumps << " counted jump" << (r.jumps == 1 ? "" : "s")
                << "; found by quillo_solve.\n";
            for (const std::string& line : r.script) out << line << '\n';
            // A failed open also leaves the stream failed, so it is caught here, after the result
            // was printed.
            if (!out) throw GameError(write + ": cannot be written");
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "quillo_solve: " << e.what() << '\n';
        return 1;
    }
}
