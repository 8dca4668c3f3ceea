// Rooms from Tiled JSON maps: objects by class name, map properties for room settings.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/kind.hpp"
#include "engine/room.hpp"
#include "engine/sprite.hpp"

namespace quillo {

// Reads one map. Every fault (unreadable file, bad JSON, an object of no or an unknown kind,
// a tile whose picture is not in the sprite manifest, a size, count or nesting beyond the
// loader's bounds) is a GameError naming the file and object. Tileset files are read from the
// map's folder and below it, or from `roomsDir`, the game's rooms, when given.
// Tileset files read once for all the maps that share them; safe to share between threads.
class TilesetCache {
public:
    std::shared_ptr<const nlohmann::json> file(const std::string& canonicalPath);

private:
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const nlohmann::json>> files_;
};

RoomDef loadTiledMap(const std::string& path, const KindRegistry& kinds, const SpriteSet& sprites,
                     const std::string& roomsDir = {}, TilesetCache* tilesets = nullptr);

}  // namespace quillo
