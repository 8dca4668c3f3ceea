/*
 * Reads a Tiled JSON map into a RoomDef, checking sizes, counts, kinds and pictures on the way.
 * loadTiledMap parses the file, takes the room's size, colour and properties, builds a table from
 * tile id to kind and picture with readTiles, and then lets ObjectReader walk the layers and fill
 * the room's objects. The table must exist before the objects are read, since a tile object may
 * take its kind and picture from it. Faults in the data come out as GameError naming the file.
 * Tileset files are parsed through a TilesetCache, which the caller can share between maps.
 */
#include "engine/tiled.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/error.hpp"
#include "engine/geometry.hpp"

namespace quillo {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Maps come from players too: these bounds keep a hand-made or broken file from taking the
// game's memory, stack or time, far above what any real room needs.
constexpr double kMaxSide = 100000;              // room units a side, and a view's port
constexpr int kMaxGroupDepth = 16;               // layer groups within groups
constexpr int kMaxJsonDepth = 100;               // arrays and objects within each other
constexpr size_t kMaxObjects = 10000;
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
constexpr long long kMaxTileId = 0x0FFFFFFF;     // Tiled keeps the top four bits of a gid for flips

// Checks the file's type and size before opening it, so a pipe or an oversized file is not read.
json readJson(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) throw GameError(path + ": cannot be read");
    if (!fs::is_regular_file(status)) throw GameError(path + ": is not a regular file");
    // When the size cannot be had, file_size returns the largest possible value, so this test
    // refuses that file as well.
    if (fs::file_size(path, ec) > kMaxFileBytes) throw GameError(path + ": is larger than 64 MB");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw GameError(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // Deep nesting is refused while parsing, before it can cost the stack anything.
    const auto shallow = [&](int depth, json::parse_event_t, json&) {
        // The GameError thrown here passes the catch below, which takes only the JSON library's
        // own exceptions.
        if (depth > kMaxJsonDepth) throw GameError(path + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        return true;
    };
    try {
        return json::parse(text.str(), shallow);
    } catch (const json::exception& e) {
        throw GameError(path + ": not valid JSON (" + std::string(e.what()) + ")");
    }
}

// A whole number of the file within [lo, hi]; checked before any conversion to an integer. A key
// without a fallback must be there.
long long wholeOf(const json& j, const char* key, std::optional<long long> fallback, long long lo, long long hi,
                  const std::string& where) {
    if (!j.contains(key)) {
        if (fallback) return *fallback;
        throw GameError(where + ": has no '" + key + "'");
    }
    const json& v = j.at(key);
    long long n = 0;
    // An unsigned value above hi might not fit a long long, so it goes to the floating-point
    // branch and fails the range test there.
    if (v.is_number_integer() && !(v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(hi))) {
        n = v.get<long long>();
    } else {
        const double d = v.get<double>();
        // The range is tested before the cast, because converting an out-of-range double to an
        // integer is undefined. 3.0 is accepted as 3, 3.5 is refused, and a value that is no
        // number makes get throw a JSON exception.
        if (!(d >= static_cast<double>(lo) && d <= static_cast<double>(hi)) || d != std::floor(d))
            throw GameError(where + ": '" + key + "' must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        n = static_cast<long long>(d);
    }
    // Catches what the integer branch let through, such as -1 where lo is 0.
    if (n < lo || n > hi)
        throw GameError(where + ": '" + key + "' must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return n;
}

// Tiled writes the class of an object as "type" in older versions and "class" in newer ones.
std::string classOf(const json& j) {
    // The newer key wins; an empty or non-string class falls through to type.
    for (const char* key : {"class", "type"})
        if (j.contains(key) && j.at(key).is_string() && !j.at(key).get<std::string>().empty())
            return j.at(key).get<std::string>();
    return {};
}

struct Tile {
    std::string kind;
    std::string sprite;  // the stem of the tile's picture
};

// Compares whole path parts, so /maps/a2 is not within /maps/a. The file must already be
// canonical, as only the folder is resolved here; an empty folder contains nothing.
bool within(const fs::path& file, const fs::path& folder) {
    if (folder.empty()) return false;
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    const auto [end, unused] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    return end == base.end();
}

// A tileset file must lie in the map's folder (or below it) or in the game's rooms, so that a
// map cannot make the game read devices, pipes or files elsewhere.
fs::path tilesetPath(const std::string& source, const fs::path& folder, const std::string& roomsDir, const std::string& where) {
    std::error_code ec;
    // Links and .. are resolved before the folder test, and an absolute source replaces the
    // folder, so the test sees the place actually meant.
    const fs::path file = fs::weakly_canonical(folder / source, ec);
    if (ec || !(within(file, folder.empty() ? fs::path(".") : folder) || within(file, roomsDir)))
        throw GameError(where + ": the tileset '" + shown(source) + "' lies outside the map's folder and the game's rooms");
    if (!fs::is_regular_file(file, ec)) throw GameError(where + ": the tileset '" + shown(source) + "' is not a regular file");
    return file;
}

// gid -> tile, over every tileset of the map (embedded or in its own file, each file read once).
std::map<long long, Tile> readTiles(const json& map, const fs::path& folder, const std::string& roomsDir,
                                    const std::string& path, TilesetCache& files) {
    std::map<long long, Tile> tiles;
    if (!map.contains("tilesets")) return tiles;
    for (const json& ref : map.at("tilesets")) {
        const long long firstgid = wholeOf(ref, "firstgid", std::nullopt, 0, kMaxTileId, path + ": a tileset");
        const json* set = &ref;
        // Keeps the parsed tileset alive while set points into it.
        std::shared_ptr<const json> file;
        if (ref.contains("source")) {
            file = files.file(tilesetPath(ref.at("source").get<std::string>(), folder, roomsDir, path).string());
            set = file.get();
        }
        const auto found = set->find("tiles");
        if (found == set->end()) continue;
        for (const json& t : *found) {
            Tile tile;
            tile.kind = classOf(t);
            if (t.contains("image")) tile.sprite = fs::path(t.at("image").get<std::string>()).stem().string();
            // A tile's gid is its tileset's first gid plus its local id: firstgid 101 and id 4
            // give 105. Each part is within the limit, but their sum may not be.
            const long long id = firstgid + wholeOf(t, "id", std::nullopt, 0, kMaxTileId, path + ": a tile");
            if (id > kMaxTileId) throw GameError(path + ": tile " + std::to_string(id) + " has an id beyond the gid range");
            tiles[id] = tile;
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

// Turns #ff3b4a6b into 59, 74, 107: the leading ff is dropped, then each pair of digits becomes
// one channel.
Colour colourOf(const std::string& hex, const std::string& where) {
    std::string h = hex;
    if (!h.empty() && h[0] == '#') h = h.substr(1);
    if (h.size() == 8) h = h.substr(2);  // #aarrggbb: the alpha is of no use for a background
    // Every character is checked as well as the length, since stoul alone would accept a sign or
    // stop at the first stray character.
    if (h.size() != 6 || h.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        throw GameError(where + ": bad colour '" + shown(hex) + "'");
    const unsigned long v = std::stoul(h, nullptr, 16);
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

// Keeps references only, so what it is built from must outlive it; objects are appended to out in
// layer and object order.
struct ObjectReader {
    const std::string& path;
    const std::map<long long, Tile>& tiles;
    const KindRegistry& kinds;
    const SpriteSet& sprites;
    std::vector<RoomObject>& out;

    // With gid 0x80000005, masking off kFlags leaves tile 5, and kFlipH mirrors it.
    static constexpr unsigned kFlipH = 0x80000000u, kFlipV = 0x40000000u, kFlags = 0xF0000000u;

    void layers(const json& list, int depth) {
        for (const json& layer : list) {
            const std::string type = layer.value("type", "");
            if (type == "group") {
                // The map's own layers are at depth 0, so sixteen groups may enclose one another
                // and the seventeenth is refused.
                if (depth >= kMaxGroupDepth)
                    throw GameError(path + ": layer groups are nested deeper than " + std::to_string(kMaxGroupDepth));
                if (const auto inner = layer.find("layers"); inner != layer.end()) layers(*inner, depth + 1);
            }
            if (type != "objectgroup") continue;
            for (const json& o : layer.at("objects")) {
                if (out.size() >= kMaxObjects)
                    throw GameError(path + ": holds more than " + std::to_string(kMaxObjects) + " objects");
                out.push_back(object(o));
            }
        }
    }

    RoomObject object(const json& o) {
        RoomObject obj;
        obj.mapId = static_cast<int>(wholeOf(o, "id", 0, 0, std::numeric_limits<int>::max(), path + ": an object"));
        const std::string where = path + ": object " + std::to_string(obj.mapId);
        obj.kind = classOf(o);
        const auto gid = static_cast<unsigned>(wholeOf(o, "gid", 0, 0, 0xFFFFFFFFll, where));
        const Tile* tile = nullptr;
        // Gid 0 means an object drawn without a tile, which must name its own kind.
        if (gid) {
            const auto it = tiles.find(gid & ~kFlags);
            if (it == tiles.end()) throw GameError(where + ": tile " + std::to_string(gid & ~kFlags) + " is in no tileset");
            tile = &it->second;
            // The object's own class takes precedence over the tile's.
            if (obj.kind.empty()) obj.kind = tile->kind;
        }
        if (obj.kind.empty()) throw GameError(where + ": has no class naming its kind");
        const Kind* kind = kinds.find(obj.kind);
        if (!kind) throw GameError(where + ": unknown kind '" + shown(obj.kind) + "'");
        if (tile && !tile->sprite.empty()) {
            if (sprites.find(tile->sprite) == kNoSprite)
                throw GameError(where + " (" + obj.kind + "): its picture '" + shown(tile->sprite) + "' is not in the sprite manifest");
            obj.sprite = tile->sprite;
        }
        const double rotation = o.value("rotation", 0.0);
        // Tiled turns clockwise, the room counterclockwise. The test for 0 avoids a negative zero.
        obj.angle = rotation == 0 ? 0 : -rotation;
        obj.x = o.value("x", 0.0);
        obj.y = o.value("y", 0.0);
        if (tile) placeTile(obj, o, *kind, gid);
        // Huge sizes can carry the placement past the largest number.
        for (const double v : {obj.x, obj.y, obj.xscale, obj.yscale})
            if (!std::isfinite(v)) throw GameError(where + " (" + obj.kind + "): its place or size is not a finite number");
        return obj;
    }

    // A tile object stands on its bottom-left corner; the entity stands at its sprite's origin.
    void placeTile(RoomObject& obj, const json& o, const Kind& kind, unsigned gid) {
        // A tile without a picture falls back to the kind's sprite; if that is unknown too,
        // position and scale stay as they are, apart from the flips.
        const SpriteId sid = sprites.find(obj.sprite.empty() ? kind.sprite.str() : obj.sprite);
        if (sid != kNoSprite) {
            const SpriteDef& def = sprites.get(sid);
            const double w = o.value("width", def.width), h = o.value("height", def.height);
            // A sprite 32 by 32 with origin 16, 16 drawn 64 by 64 at (100, 200) unturned gets
            // scale 2, dx 32 and dy -32, and so stands at (132, 168). A sprite of zero size keeps
            // scale 1 rather than dividing by zero.
            obj.xscale = def.width > 0 ? w / def.width : 1;
            obj.yscale = def.height > 0 ? h / def.height : 1;
            const double dx = def.originX * obj.xscale, dy = -h + def.originY * obj.yscale;
            const double c = dcos(obj.angle), s = dsin(obj.angle);
            const double x = obj.x, y = obj.y;
            obj.x = x + dx * c + dy * s;
            obj.y = y - dx * s + dy * c;
        }
        // The flips come last, so they mirror the picture about the origin without moving the
        // entity.
        if (gid & kFlipH) obj.xscale = -obj.xscale;
        if (gid & kFlipV) obj.yscale = -obj.yscale;
    }
};

}  // namespace

std::shared_ptr<const json> TilesetCache::file(const std::string& canonicalPath) {
    // The lock is held during the read as well, so threads wanting the same file wait for one
    // read. If reading throws, the slot stays null and the next call tries again.
    const std::lock_guard lock(mutex_);
    auto& f = files_[canonicalPath];
    if (!f) f = std::make_shared<const json>(readJson(canonicalPath));
    return f;
}

RoomDef loadTiledMap(const std::string& path, const KindRegistry& kinds, const SpriteSet& sprites, const std::string& roomsDir,
                     TilesetCache* tilesets) {
    const json map = readJson(path);
    RoomDef room;
    room.file = path;
    room.name = fs::path(path).stem().string();
    try {
        auto side = [&](const char* count, const char* size) {
            const double units = map.at(count).get<double>() * map.at(size).get<double>();
            if (!(units >= 0 && units <= kMaxSide))
                throw GameError(path + ": a room side of " + (std::ostringstream() << units).str() + " units lies beyond 0 to 100000");
            return units;
        };
        room.width = side("width", "tilewidth");
        room.height = side("height", "tileheight");
        if (map.contains("backgroundcolor"))
            room.background = colourOf(map.at("backgroundcolor").get<std::string>(), path);
        std::map<std::string, std::string> props;
        if (const auto list = map.find("properties"); list != map.end())
            for (const json& p : *list) props[p.at("name").get<std::string>()] = propertyText(p);
        auto number = [&](const char* key, double fallback) {
            const auto it = props.find(key);
            if (it == props.end()) return fallback;
            double v = 0;
            try {
                v = std::stod(it->second);
            } catch (const std::exception&) {
                throw GameError(path + ": map property '" + key + "' is not a number");
            }
            // stod also accepts the words inf and nan.
            if (!std::isfinite(v)) throw GameError(path + ": map property '" + key + "' is not a finite number");
            return v;
        };
        auto port = [&](const char* key, double fallback) {
            const double v = number(key, fallback);
            if (!(v >= 1 && v <= kMaxSide)) throw GameError(path + ": map property '" + key + "' must lie from 1 to 100000");
            // The fraction is cut off, so 640.5 becomes 640.
            return static_cast<int>(v);
        };
        if (props.count("name")) room.name = props.at("name");
        room.speed = number("speed", 60);
        if (!(room.speed > 0)) throw GameError(path + ": map property 'speed' must be above 0");
        // Only view_w switches the view on; without it the other view and port properties are
        // dropped unread.
        if (props.count("view_w")) {
            RoomView& v = room.view;
            v.enabled = true;
            v.rect.x = number("view_x", 0);
            v.rect.y = number("view_y", 0);
            v.rect.w = number("view_w", room.width);
            v.rect.h = number("view_h", room.height);
            // An absent port takes the view's own size, which must then pass the same range test.
            v.rect.portW = port("port_w", v.rect.w);
            v.rect.portH = port("port_h", v.rect.h);
            v.hborder = number("view_hborder", 0);
            v.vborder = number("view_vborder", 0);
            if (props.count("view_follow")) v.follow = props.at("view_follow");
        }
        // The properties handled above are removed, so room.properties keeps just those this
        // loader does not know.
        for (const char* known : {"name", "speed", "view_x", "view_y", "view_w", "view_h", "port_w", "port_h",
                                  "view_hborder", "view_vborder", "view_follow"})
            props.erase(known);
        // number and port look into props, so they must not be called after this move.
        room.properties = std::move(props);
        const fs::path folder = fs::path(path).parent_path();
        // Serves this map alone when the caller passes no cache; the tiles are copied out of it,
        // so it may end with the block.
        TilesetCache ownTilesets;
        const std::map<long long, Tile> tiles = readTiles(map, folder, roomsDir, path, tilesets ? *tilesets : ownTilesets);
        ObjectReader{path, tiles, kinds, sprites, room.objects}.layers(map.at("layers"), 0);
    } catch (const json::exception& e) {
        throw GameError(path + ": " + e.what());
    }
    if (!room.view.follow.empty() && !kinds.find(room.view.follow))
        throw GameError(path + ": the view follows the unknown kind '" + shown(room.view.follow) + "'");
    return room;
}

}  // namespace quillo
