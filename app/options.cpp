/*
 * Turns argv into a CommandLine with CLI11 and tells the caller whether to go on: an empty result
 * means play, a number is the exit code to leave with. Seed and frame count arrive as text and are
 * converted after the parse, so that their range check and message are the program's own.
 */
#include "app/options.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>

#include "engine/error.hpp"

namespace quillo {
namespace {

// The whole text must be the number, and a number out of range is refused, not held at the bound.
template <class T>
bool wholeNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, out);
    // "12x" stops short of the end and fails; "-1" does not parse as an unsigned seed, and as a
    // signed frame count it falls to the last test.
    return !text.empty() && r.ec == std::errc() && r.ptr == end && out >= 0;
}

}  // namespace

std::optional<int> parseCommandLine(int argc, char** argv, CommandLine& out) {
    CLI::App app{"Quillo: point, jump, and reach the goal in as few jumps as you can."};
    // Set before the options are added, because each copies these defaults when it is made.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_option("--room", out.room, "Go straight to this room (a room name or a Tiled .tmj map file)");
    app.add_option("--os", out.os, "Play as on this system: windows, android, ios (the touch layout) or other")
        ->check(CLI::IsMember({"windows", "android", "ios", "other"}));
    app.add_option("--save-dir", out.saveDir, "Keep the save file in this folder");
    std::string seed, frames;
    app.add_option("--seed", seed, "Seed of the random source (default 1)")->type_name("UINT");
    app.add_flag("--headless", out.headless, "Run without a window or sound device");
    app.add_option("--frames", frames, "Run this many frames, then stop")->type_name("UINT");
    app.add_option("--script", out.script, "Play the input script (a replay) from this file")->check(CLI::ExistingFile);
    app.add_option("--screenshot", out.screenshot, "Save the last frame as a PNG file, then stop");
    app.add_option("--record", out.record, "Write what the player does as a script to this file");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help arrives here too, with code 0; every other code becomes 1.
        return app.exit(e) == 0 ? 0 : 1;
    }
    long long frameCount = 0;
    if (!seed.empty() && !wholeNumber(seed, out.seed)) {
        std::cerr << "--seed: '" << shown(seed) << "' is not a whole number from 0 to 18446744073709551615\n";
        return 1;
    }
    if (!frames.empty()) {
        if (!wholeNumber(frames, frameCount)) {
            std::cerr << "--frames: '" << shown(frames) << "' is not a whole number from 0 to 9223372036854775807\n";
            return 1;
        }
        // Filled only when given, so --frames 0 stays distinct from no limit.
        out.frames = frameCount;
    }
    return std::nullopt;
}

}  // namespace quillo
