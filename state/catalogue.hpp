// The level catalogue: which room holds each level of the 30 chapters, in room order.
#pragma once

#include <string>
#include <vector>

namespace quillo {

// The room of level 1-5 of chapter 1-30, or an empty string for a slot without one.
std::string levelRoom(int chapter, int level);
// Every level room, chapter by chapter, level 1 to 5 within each: the room order of the levels.
std::vector<std::string> levelRooms();

}  // namespace quillo
