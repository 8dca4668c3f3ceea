/*
 * Loads a parameter file, renders it and encodes it as WAV in memory, then writes the output last,
 * so a failed load or render leaves no half-written file. A wrong argument count gives status 2, a
 * failure in the work itself 1.
 */
#include "tools/synth/cli.hpp"

#include <algorithm>
#include <exception>

#include "tools/synth/parse.hpp"
#include "tools/synth/render.hpp"
#include "tools/synth/wav.hpp"

namespace quillo::synth {

namespace {

// Build logs show one line per failure, so no message may span more.
std::string oneLine(std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    std::replace(s.begin(), s.end(), '\r', ' ');
    return s;
}

}  // namespace

int runSynth(const std::vector<std::string>& args, std::ostream& err) {
    if (args.size() != 2) {
        err << "usage: quillo_synth PARAMS.json OUT.wav\n";
        return 2;
    }
    const std::string& in = args[0];
    const std::string& out = args[1];
    std::vector<std::uint8_t> wav;
    try {
        wav = encodeWav(render(loadSound(in)));
    } catch (const ParamError& e) {
        // This text already says what is wrong, so it needs no "cannot be rendered" before it.
        err << in << ": " << oneLine(e.what()) << "\n";
        return 1;
    } catch (const std::exception& e) {
        err << in << ": cannot be rendered: " << oneLine(e.what()) << "\n";
        return 1;
    }
    if (!writeFile(out, wav)) {
        err << out << ": cannot be written\n";
        return 1;
    }
    return 0;
}

}  // namespace quillo::synth
