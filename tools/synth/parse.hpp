// Reading sound parameter files. Every problem is a ParamError whose message is one
// line saying where in the file it is and what is wrong.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "tools/synth/params.hpp"

namespace quillo::synth {

class ParamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Sound parseSound(const nlohmann::json& j);
Sound parseSoundText(const std::string& text);
Sound loadSound(const std::filesystem::path& path);

// Frequency of a note name such as "C4", "F#3" or "Bb5" (A4 = 440 Hz); throws ParamError.
double noteFrequency(const std::string& name);

}  // namespace quillo::synth
