/*
 * Tells levels from other rooms by their placed objects, and starts or stops the music loop only
 * when its playing state must change.
 */
#include "state/level_music.hpp"

#include <algorithm>

#include "player/names.hpp"
#include "state/game.hpp"
#include "state/settings.hpp"

namespace quillo {

bool isLevelRoom(const RoomDef& room) {
    return std::any_of(room.objects.begin(), room.objects.end(), [](const RoomObject& o) { return o.kind == kinds::control.str(); });
}

void startLevelMusic(Game& g) {
    // A loop already playing is left alone, so it doesn't restart.
    if (levelMusicOn(g) && !g.sound().isPlaying(sounds::levelmusic)) g.sound().loop(sounds::levelmusic);
}

void endLevelMusic(Game& g) {
    if (g.sound().isPlaying(sounds::levelmusic)) g.sound().stop(sounds::levelmusic);
}

}  // namespace quillo
