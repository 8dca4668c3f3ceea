// The tool's whole behaviour, kept out of main() so tests can run it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quillo::synth {

// args: PARAMS.json OUT.wav. Returns the exit status; a problem is one line on `err`
// that names the file it is about.
int runSynth(const std::vector<std::string>& args, std::ostream& err);

}  // namespace quillo::synth
