// `tnt`, a crate of explosives: solid, and an explosion once a rocket, a blast, a rock or a lava
// drop touches it, or one frame after an explosion does.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

Kind tntKind();

}  // namespace quillo
