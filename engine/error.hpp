// The one error the game reports: bad data or a bad command line, told in one line.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace quillo {

class GameError : public std::runtime_error {
public:
    explicit GameError(const std::string& message) : std::runtime_error(message) {}
};

// A text from a file or the command line as a message repeats it: at most 80 bytes, with
// control bytes shown as '?', so a message stays one short line.
inline std::string shown(std::string_view text) {
    constexpr size_t kMax = 80;
    std::string out(text.substr(0, kMax));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    if (text.size() > kMax) out += "...";
    return out;
}

}  // namespace quillo
