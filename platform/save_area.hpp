// The folder the game keeps its save file in.
#pragma once

#include <string>

namespace quillo {

// `overrideDir` (from --save-dir) when given, else the system's per-user folder for the game.
// The folder is created when missing. Returns the path with a trailing '/'.
std::string saveAreaPath(const std::string& overrideDir);

}  // namespace quillo
