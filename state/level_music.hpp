// The level music: a calm loop of our own that starts once the menu music has gone, plays on
// from level to level, and ends when the game leaves the levels.
#pragma once

namespace quillo {

class Game;
struct RoomDef;

// A room is a level when it holds the level controller.
bool isLevelRoom(const RoomDef& room);
void startLevelMusic(Game& g);
void endLevelMusic(Game& g);

}  // namespace quillo
