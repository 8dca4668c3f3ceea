// Writes the Tiled project file (every kind as a class) and the kinds tileset (every kind with
// a picture), so a designer places kinds from a list and sees them as the game draws them.
// Tile ids never change once given, so maps keep pointing at the right kinds.
//   quillo_tiled ROOMS_DIR           write rooms/quillo.tiled-project and rooms/kinds.tsj
//   quillo_tiled ROOMS_DIR --check   exit 1 when either file is not what it would write, or a map of
//                                    the game does not load
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/kinds.hpp"
#include "engine/error.hpp"
#include "state/game.hpp"
#include "state/rooms.hpp"

namespace {

using nlohmann::ordered_json;

// Sizes are whole units in the maps Tiled writes.
ordered_json units(double v) {
    if (v == static_cast<long long>(v)) return static_cast<long long>(v);
    return v;
}
namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

ordered_json project(const quillo::KindRegistry& kinds) {
    ordered_json types = ordered_json::array();
    for (int i = 0; i < kinds.size(); ++i)
        types.push_back({{"id", i + 1},
                         {"name", kinds.at(i).name},
                         {"type", "class"},
                         {"useAs", {"object", "tile"}},
                         {"color", "#ffc8d3e6"},
                         {"drawFill", true},
                         {"members", ordered_json::array()}});
    return {{"automappingRulesFile", ""}, {"commands", ordered_json::array()}, {"extensionsPath", "extensions"},
            {"folders", {"."}}, {"propertyTypes", types}};
}

ordered_json tileset(const quillo::KindRegistry& kinds, const quillo::SpriteSet& sprites, const fs::path& old) {
    std::map<std::string, int> ids;  // kind -> tile id, as given before
    int next = 0;
    if (fs::exists(old)) {
        const nlohmann::json previous = nlohmann::json::parse(readFile(old));
        for (const auto& t : previous.value("tiles", nlohmann::json::array())) {
            ids[t.at("type").get<std::string>()] = t.at("id").get<int>();
            next = std::max(next, t.at("id").get<int>() + 1);
        }
    }
    std::map<int, ordered_json> tiles;
    double w = 0, h = 0;
    for (int i = 0; i < kinds.size(); ++i) {
        const quillo::Kind& k = kinds.at(i);
        if (k.spriteId == quillo::kNoSprite) continue;
        const quillo::SpriteDef& s = sprites.get(k.spriteId);
        if (!ids.count(k.name)) ids[k.name] = next++;
        w = std::max(w, s.width);
        h = std::max(h, s.height);
        tiles[ids[k.name]] = {{"id", ids[k.name]},
                              {"image", "art/" + fs::path(s.file).filename().string()},
                              {"imagewidth", units(s.width)},
                              {"imageheight", units(s.height)},
                              {"type", k.name},
                              {"class", k.name}};
    }
    ordered_json list = ordered_json::array();
    for (auto& [id, t] : tiles) list.push_back(t);
    return {{"columns", 0},
            {"grid", {{"height", 1}, {"orientation", "orthogonal"}, {"width", 1}}},
            {"margin", 0},
            {"name", "kinds"},
            {"spacing", 0},
            {"tilecount", list.size()},
            {"tiledversion", "1.8.2"},
            {"tileheight", units(h)},
            {"tiles", list},
            {"tilewidth", units(w)},
            {"type", "tileset"},
            {"version", "1.8"}};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: quillo_tiled ROOMS_DIR [--check]\n";
        return 2;
    }
    const fs::path rooms = argv[1];
    const bool check = argc > 2 && std::string(argv[2]) == "--check";
    try {
        const quillo::SpriteSet sprites = quillo::SpriteSet::load((rooms / "art").string());
        const quillo::KindRegistry kinds = quillo::gameKinds(sprites);
        const std::pair<fs::path, std::string> files[] = {
            {rooms / "quillo.tiled-project", project(kinds).dump(1) + "\n"},
            {rooms / "kinds.tsj", tileset(kinds, sprites, rooms / "kinds.tsj").dump(1) + "\n"},
        };
        int stale = 0;
        for (const auto& [path, text] : files) {
            if (check) {
                if (readFile(path) != text) {
                    std::cerr << path.string() << " is out of date: run quillo_tiled " << rooms.string() << "\n";
                    ++stale;
                }
            } else {
                std::ofstream(path) << text;
            }
        }
        if (check) {  // the game reads a level's map only when it is entered
            const quillo::RoomSet all = quillo::loadGameRooms(rooms.string(), kinds, sprites);
            for (int i = 0; i < all.size(); ++i) all.at(i);
        }
        return stale ? 1 : 0;
    } catch (const quillo::GameError& e) {
        std::cerr << "quillo_tiled: " << e.what() << '\n';
        return 1;
    }
}
