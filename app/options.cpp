#include "app/options.hpp"

#include <CLI/CLI.hpp>

namespace quillo {

std::optional<int> parseCommandLine(int argc, char** argv, CommandLine& out) {
    CLI::App app{"Quillo: point, jump, and reach the goal in as few jumps as you can."};
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_option("--room", out.room, "Go straight to this room (a room name or a Tiled .tmj map file)");
    app.add_option("--os", out.os, "Play as on this system: windows, android, ios (the touch layout) or other")
        ->check(CLI::IsMember({"windows", "android", "ios", "other"}));
    app.add_option("--save-dir", out.saveDir, "Keep the save file in this folder");
    app.add_option("--seed", out.seed, "Seed of the random source (default 1)");
    app.add_flag("--headless", out.headless, "Run without a window or sound device");
    app.add_option("--frames", out.frames, "Run this many frames, then stop")->check(CLI::NonNegativeNumber);
    app.add_option("--script", out.script, "Play the input script (a replay) from this file")->check(CLI::ExistingFile);
    app.add_option("--screenshot", out.screenshot, "Save the last frame as a PNG file, then stop");
    app.add_option("--record", out.record, "Write what the player does as a script to this file");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 1;
    }
    return std::nullopt;
}

}  // namespace quillo
