#include "engine/tiled.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/error.hpp"
#include "engine/geometry.hpp"

namespace quillo {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

json readJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw GameError(path + ": cannot be read");
    try {
        return json::parse(in);
    } catch (const json::exception& e) {
        throw GameError(path + ": not valid JSON (" + std::string(e.what()) + ")");
    }
}

// Tiled writes the class of an object as "type" in older versions and "class" in newer ones.
std::string classOf(const json& j) {
    for (const char* key : {"class", "type"})
        if (j.contains(key) && j.at(key).is_string() && !j.at(key).get<std::string>().empty())
            return j.at(key).get<std::string>();
    return {};
}

struct Tile {
    std::string kind;
    std::string sprite;  // the stem of the tile's picture
};

// gid -> tile, over every tileset of the map (embedded or in its own file).
std::map<int, Tile> readTiles(const json& map, const fs::path& folder) {
    std::map<int, Tile> tiles;
    if (!map.contains("tilesets")) return tiles;
    for (const json& ref : map.at("tilesets")) {
        const int firstgid = ref.at("firstgid").get<int>();
        json set = ref;
        if (ref.contains("source")) set = readJson((folder / ref.at("source").get<std::string>()).string());
        for (const json& t : set.value("tiles", json::array())) {
            Tile tile;
            tile.kind = classOf(t);
            if (t.contains("image")) tile.sprite = fs::path(t.at("image").get<std::string>()).stem().string();
            tiles[firstgid + t.at("id").get<int>()] = tile;
        }
    }
    return tiles;
}

std::string propertyText(const json& p) {
    const json& v = p.at("value");
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    std::string s = v.dump();
    return s;
}

Colour colourOf(const std::string& hex, const std::string& where) {
    std::string h = hex;
    if (!h.empty() && h[0] == '#') h = h.substr(1);
    if (h.size() == 8) h = h.substr(2);  // #aarrggbb: the alpha is of no use for a background
    if (h.size() != 6) throw GameError(where + ": bad colour '" + hex + "'");
    const unsigned long v = std::stoul(h, nullptr, 16);
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

void readObjects(const json& layers, const std::string& path, const std::map<int, Tile>& tiles,
                 const KindRegistry& kinds, const SpriteSet& sprites, std::vector<RoomObject>& out) {
    constexpr unsigned kFlipH = 0x80000000u, kFlipV = 0x40000000u, kFlags = 0xF0000000u;
    for (const json& layer : layers) {
        const std::string type = layer.value("type", "");
        if (type == "group") readObjects(layer.value("layers", json::array()), path, tiles, kinds, sprites, out);
        if (type != "objectgroup") continue;
        for (const json& o : layer.at("objects")) {
            RoomObject obj;
            obj.mapId = o.value("id", 0);
            const std::string where = path + ": object " + std::to_string(obj.mapId);
            obj.kind = classOf(o);
            const unsigned gid = o.contains("gid") ? o.at("gid").get<unsigned>() : 0u;
            const Tile* tile = nullptr;
            if (gid) {
                const auto it = tiles.find(static_cast<int>(gid & ~kFlags));
                if (it == tiles.end()) throw GameError(where + ": tile " + std::to_string(gid & ~kFlags) + " is in no tileset");
                tile = &it->second;
                if (obj.kind.empty()) obj.kind = tile->kind;
            }
            if (obj.kind.empty()) throw GameError(where + ": has no class naming its kind");
            const Kind* kind = kinds.find(obj.kind);
            if (!kind) throw GameError(where + ": unknown kind '" + obj.kind + "'");
            if (tile && !tile->sprite.empty()) {
                if (sprites.find(tile->sprite) == kNoSprite)
                    throw GameError(where + " (" + obj.kind + "): its picture '" + tile->sprite + "' is not in the sprite manifest");
                obj.sprite = tile->sprite;
            }
            const double x = o.value("x", 0.0), y = o.value("y", 0.0);
            const double rotation = o.value("rotation", 0.0);
            obj.angle = rotation == 0 ? 0 : -rotation;
            obj.x = x;
            obj.y = y;
            if (tile) {
                // A tile object stands on its bottom-left corner; the entity stands at its sprite's origin.
                const SpriteId sid = sprites.find(obj.sprite.empty() ? kind->sprite : obj.sprite);
                if (sid != kNoSprite) {
                    const SpriteDef& def = sprites.get(sid);
                    const double w = o.value("width", def.width), h = o.value("height", def.height);
                    obj.xscale = def.width > 0 ? w / def.width : 1;
                    obj.yscale = def.height > 0 ? h / def.height : 1;
                    const double dx = def.originX * obj.xscale, dy = -h + def.originY * obj.yscale;
                    const double c = dcos(obj.angle), s = dsin(obj.angle);
                    obj.x = x + dx * c + dy * s;
                    obj.y = y - dx * s + dy * c;
                }
                if (gid & kFlipH) obj.xscale = -obj.xscale;
                if (gid & kFlipV) obj.yscale = -obj.yscale;
            }
            out.push_back(std::move(obj));
        }
    }
}

}  // namespace

RoomDef loadTiledMap(const std::string& path, const KindRegistry& kinds, const SpriteSet& sprites) {
    const json map = readJson(path);
    RoomDef room;
    room.file = path;
    room.name = fs::path(path).stem().string();
    try {
        room.width = map.at("width").get<double>() * map.at("tilewidth").get<double>();
        room.height = map.at("height").get<double>() * map.at("tileheight").get<double>();
        if (map.contains("backgroundcolor"))
            room.background = colourOf(map.at("backgroundcolor").get<std::string>(), path);
        std::map<std::string, std::string> props;
        for (const json& p : map.value("properties", json::array())) props[p.at("name").get<std::string>()] = propertyText(p);
        auto number = [&](const char* key, double fallback) {
            const auto it = props.find(key);
            if (it == props.end()) return fallback;
            try {
                return std::stod(it->second);
            } catch (const std::exception&) {
                throw GameError(path + ": map property '" + key + "' is not a number");
            }
        };
        if (props.count("name")) room.name = props.at("name");
        room.speed = number("speed", 60);
        if (props.count("view_w")) {
            RoomView& v = room.view;
            v.enabled = true;
            v.rect.x = number("view_x", 0);
            v.rect.y = number("view_y", 0);
            v.rect.w = number("view_w", room.width);
            v.rect.h = number("view_h", room.height);
            v.rect.portW = static_cast<int>(number("port_w", v.rect.w));
            v.rect.portH = static_cast<int>(number("port_h", v.rect.h));
            v.hborder = number("view_hborder", 0);
            v.vborder = number("view_vborder", 0);
            if (props.count("view_follow")) v.follow = props.at("view_follow");
        }
        for (const char* known : {"name", "speed", "view_x", "view_y", "view_w", "view_h", "port_w", "port_h",
                                  "view_hborder", "view_vborder", "view_follow"})
            props.erase(known);
        room.properties = std::move(props);
        const fs::path folder = fs::path(path).parent_path();
        readObjects(map.at("layers"), path, readTiles(map, folder), kinds, sprites, room.objects);
    } catch (const json::exception& e) {
        throw GameError(path + ": " + e.what());
    }
    if (!room.view.follow.empty() && !kinds.find(room.view.follow))
        throw GameError(path + ": the view follows the unknown kind '" + room.view.follow + "'");
    return room;
}

}  // namespace quillo
