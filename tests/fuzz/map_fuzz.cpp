// Fuzzes the map loader. The input is a map, optionally followed by a line "#tileset" and a
// tileset that the map may name as "fuzz.tsj". The map stands in a folder beside a copy of the
// game's tileset, as a level does, so the game's own maps are good seeds. Any fault but a
// GameError is a finding.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/kinds.hpp"
#include "engine/error.hpp"
#include "engine/tiled.hpp"
#include "state/game.hpp"
#include "tests/scratch_folder.hpp"

namespace fs = std::filesystem;
using namespace quillo;

namespace {

struct Setup {
    ScratchFolder folder{"quillo-fuzz"};
    const fs::path& rooms = folder.path();  // a stand-in for the game's rooms folder
    SpriteSet sprites = SpriteSet::load(std::string(QUILLO_ROOMS_DIR) + "/art");
    KindRegistry kinds = gameKinds(sprites);

    Setup() {
        fs::create_directory(rooms / "levels");
        fs::copy_file(std::string(QUILLO_ROOMS_DIR) + "/kinds.tsj", rooms / "kinds.tsj");
    }
};

void write(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string marker = "\n#tileset\n";
    const size_t split = input.find(marker);
    const fs::path map = setup.rooms / "levels" / "fuzz.tmj", tileset = setup.rooms / "levels" / "fuzz.tsj";
    write(map, input.substr(0, split));
    if (split == std::string::npos) fs::remove(tileset);
    else write(tileset, input.substr(split + marker.size()));
    try {
        loadTiledMap(map.string(), setup.kinds, setup.sprites, setup.rooms.string());
    } catch (const GameError&) {
    }
    return 0;
}
