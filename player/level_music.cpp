/*
 * Recognises level rooms by an object of kind "control" and runs the looping level music, which
 * starts only if allowed and not already playing, so repeated calls do not restart it.
 */
#include "player/level_music.hpp"

#include <algorithm>

#include "state/game.hpp"
#include "state/settings.hpp"

namespace quillo {

bool isLevelRoom(const RoomDef& room) {
    return std::any_of(room.objects.begin(), room.objects.end(), [](const RoomObject& o) { return o.kind == "control"; });
}

void startLevelMusic(Game& g) {
    if (levelMusicOn(g) && !g.sound().isPlaying(kLevelMusic)) g.sound().loop(kLevelMusic);
}

void endLevelMusic(Game& g) {
    if (g.sound().isPlaying(kLevelMusic)) g.sound().stop(kLevelMusic);
}

}  // namespace quillo
