// Fuzzes the script parser, and plays what parses for a few hundred frames: the game's rooms
// are all there (a script may go to any), starting in the first level. Any fault but a
// GameError is a finding.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/kinds.hpp"
#include "app/script.hpp"
#include "engine/error.hpp"
#include "platform/headless/headless_audio.hpp"
#include "platform/headless/headless_renderer.hpp"
#include "platform/sdl/fonts.hpp"
#include "state/game.hpp"
#include "state/rooms.hpp"
#include "state/save_file.hpp"
#include "tests/scratch_folder.hpp"

namespace fs = std::filesystem;
using namespace quillo;

namespace {

constexpr long long kMaxFrames = 300;  // per input, so that a run stays short

struct Setup {
    std::string roomsDir = QUILLO_ROOMS_DIR;
    SpriteSet sprites = SpriteSet::load(roomsDir + "/art");
    KindRegistry kinds = gameKinds(sprites);
    RoomSet rooms = loadGameRooms(roomsDir, kinds, sprites);
    std::shared_ptr<FontSet> fonts = FontSet::load(roomsDir + "/fonts.json");
    HeadlessRenderer renderer{fonts};
    HeadlessAudio audio{QUILLO_SOUNDS_DIR};
    ScratchFolder folder{"quillo-fuzz"};
    const fs::path& saveDir = folder.path();
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<ScriptLine> script;
    try {
        script = parseScript(in, "fuzz.txt");
    } catch (const GameError&) {
        return 0;
    }
    fs::remove(setup.saveDir / kSaveFileName);
    GameOptions options;
    options.saveDir = setup.saveDir.string() + "/";
    options.startRoom = "lvl1";
    Game game(setup.kinds, setup.sprites, setup.rooms, setup.renderer, setup.audio, options);
    game.start();
    long long frames = 0;
    std::ostringstream out;
    try {
        playScript(script, "fuzz.txt", game, [&](const FrameInput& input) {
            if (++frames > kMaxFrames) return false;
            game.frame(input);
            return true;
        }, out);
    } catch (const GameError&) {
    }
    return 0;
}
