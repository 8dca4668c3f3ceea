#include "engine/room.hpp"

namespace quillo {

int RoomSet::add(RoomDef room) {
    const int existing = find(room.name);
    if (existing >= 0) {
        rooms_[static_cast<size_t>(existing)] = std::move(room);
        return existing;
    }
    const int index = size();
    byName_[room.name] = index;
    rooms_.push_back(std::move(room));
    return index;
}

int RoomSet::find(const std::string& name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? -1 : it->second;
}

}  // namespace quillo
