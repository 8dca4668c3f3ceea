// Rooms from Tiled JSON maps: objects by class name, map properties for room settings.
#pragma once

#include <string>

#include "engine/kind.hpp"
#include "engine/room.hpp"
#include "engine/sprite.hpp"

namespace quillo {

// Reads one map. Every fault (unreadable file, bad JSON, an object of no or an unknown kind,
// a tile whose picture is not in the sprite manifest) is a GameError naming the file and object.
RoomDef loadTiledMap(const std::string& path, const KindRegistry& kinds, const SpriteSet& sprites);

}  // namespace quillo
