// The menu screens' buttons that light up while the pointer is over them.
#pragma once

#include <string>

#include "engine/kind.hpp"
#include "engine/names.hpp"

namespace quillo {

// Shows the look's picture, and its lit twin from the pointer entering it until it leaves.
Kind hoverButton(const KindName& name, const ButtonLook& look);

// The room for the system: the touch layout has its own copy of some screens.
std::string forSystem(const Game& g, const std::string& room);

}  // namespace quillo
