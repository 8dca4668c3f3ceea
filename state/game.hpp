// The game: the runtime with the game's kinds and rooms, the progress store, and what the
// command line chose. Every reaction receives it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/world.hpp"
#include "state/controls.hpp"
#include "state/settings.hpp"
#include "state/store.hpp"

namespace quillo {

struct GameOptions {
    OsKind os = OsKind::Other;  // the system the game runs on, as detected or chosen by --os
    std::uint64_t seed = 1;
    std::string saveDir;     // folder of the save file, with a trailing '/'
    std::string startRoom;   // a room to enter straight after start-up, instead of the usual way on
    Settings settings;       // as the save file held them at start
};

class Game {
public:
    Game(const KindRegistry& kinds, const SpriteSet& sprites, RoomSet rooms, Renderer& renderer, Audio& audio,
         GameOptions options);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Start-up: the first room with `master`, then the chosen start room if any, with `chapter` and
    // `lvl` set when it is a level of the catalogue. Runs before frame 1.
    void start();
    void frame(const FrameInput& input) { world.runFrame(controls.translate(*this, input)); }

    World world;
    Store store;
    const GameOptions options;
    Settings settings;    // the player's settings as they are now; the settings card changes them
    bool muted = false;   // M silences everything until pressed again
    Controls controls;

    // A hash of the whole state the rules see: the world's and the store's. Equal runs give
    // equal hashes frame by frame.
    std::uint64_t stateHash() const;

    Canvas& draw() { return world.draw(); }
    Sound& sound() { return world.sound(); }

private:
    std::string lastRoom_;  // the room entered before, to tell a new room from a restart
};

// About 150 ms at 60 frames per second, from the colour of ink.
inline constexpr int kRoomFadeFrames = 9;
inline constexpr Colour kRoomFadeColour{31, 36, 56};

// What exists for the names the game's code declares: the kinds, the sprites, the fonts, the sounds, and
// the tags that some kind carries.
NameExists gameNames(const KindRegistry& kinds, const SpriteSet& sprites, const Renderer& renderer, const Audio& audio);

}  // namespace quillo
