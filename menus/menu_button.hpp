// The menu screens' buttons that light up while the pointer is over them.
#pragma once

#include <string>

#include "engine/kind.hpp"

namespace quillo {

// Shows `look`_s, and `look`_si from the pointer entering it until it leaves.
Kind hoverButton(std::string name, const std::string& look);

// The room for the system: the touch layout has its own copy of some screens.
std::string forSystem(const Game& g, const std::string& room);

}  // namespace quillo
