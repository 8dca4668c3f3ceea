// The game's rooms: the level rooms in catalogue order, then the other rooms of rooms/rooms.json.
#pragma once

#include <string>

#include "engine/kind.hpp"
#include "engine/room.hpp"
#include "engine/sprite.hpp"

namespace quillo {

// The game's rooms: the menu maps read now, the levels' when first asked for. A missing or bad map
// is a GameError naming its file (and object).
RoomSet loadGameRooms(const std::string& roomsDir, const KindRegistry& kinds, const SpriteSet& sprites);

// A level's rocket stock, from its map's "rockets" property; -1 when the level sets none.
int rocketStock(const RoomDef& room);

}  // namespace quillo
