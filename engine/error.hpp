// The one error the game reports: bad data or a bad command line, told in one line.
#pragma once

#include <stdexcept>
#include <string>

namespace quillo {

class GameError : public std::runtime_error {
public:
    explicit GameError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace quillo
