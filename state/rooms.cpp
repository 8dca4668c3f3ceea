/*
 * Builds the room set from two sources: the catalogue's levels, registered with a loader that
 * reads each map later, and the maps listed in rooms.json, read at once. Both share one tileset
 * cache. rocketStock checks a level's stock as its map is read and gives the number again when
 * Game sets up the room.
 */
#include "state/rooms.hpp"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/error.hpp"
#include "engine/tiled.hpp"
#include "state/catalogue.hpp"

namespace quillo {

int rocketStock(const RoomDef& room) {
    const auto it = room.properties.find("rockets");
    // -1 means no stock of its own, and the caller then leaves the store's rockets alone; 0 is a
    // real stock.
    if (it == room.properties.end()) return -1;
    int stock = 0;
    const std::string& text = it->second;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), stock);
    // The whole text must be used up: "12" passes, while "5.0" stops at the point and is refused,
    // as are an empty text, "-1" and a number too large for int.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || stock < 0)
        throw GameError(room.file + ": the map property 'rockets' must be a whole number, not '" + text + "'");
    return stock;
}

RoomSet loadGameRooms(const std::string& roomsDir, const KindRegistry& kinds, const SpriteSet& sprites) {
    RoomSet rooms;
    // The levels are read when first entered, with copies of the kinds and pictures, which the rooms may
    // outlive; every map is checked by the tests and by quillo_tiled --check.
    struct Reading {
        Reading(const KindRegistry& k, const SpriteSet& s) : kinds(k), sprites(s) {}
        const KindRegistry kinds;
        const SpriteSet sprites;
        TilesetCache tilesets;
    };
    // Each loader below captures this pointer by value, so the copies and the cache live as long
    // as any loader does.
    const auto reading = std::make_shared<Reading>(kinds, sprites);
    TilesetCache* tilesets = &reading->tilesets;
    for (const std::string& name : levelRooms())
        rooms.addLazy(name, [=] {
            RoomDef room = loadTiledMap(roomsDir + "/levels/" + name + ".tmj", reading->kinds, reading->sprites, roomsDir,
                                        &reading->tilesets);
            if (room.name != name) throw GameError(room.file + ": the level '" + name + "' is named '" + room.name + "'");
            // The result is dropped; the call is here so that a bad stock fails while the map is
            // being read.
            rocketStock(room);
            return room;
        });
    const std::string indexPath = roomsDir + "/rooms.json";
    std::ifstream in(indexPath);
    if (!in) throw GameError(indexPath + ": cannot be read");
    try {
        const nlohmann::json index = nlohmann::json::parse(in);
        for (const auto& file : index.at("rooms")) rooms.add(loadTiledMap(roomsDir + "/" + file.get<std::string>(), kinds, sprites, roomsDir, tilesets));
        const std::string first = index.at("first").get<std::string>();
        if (rooms.find(first) < 0) throw GameError(indexPath + ": the first room '" + first + "' is not among the rooms");
        rooms.setFirst(rooms.find(first));
    } catch (const nlohmann::json::exception& e) {
        // Bad JSON, a missing key or a value of the wrong type ends up here and is reported with
        // the index file's name.
        throw GameError(indexPath + ": " + e.what());
    }
    return rooms;
}

}  // namespace quillo
