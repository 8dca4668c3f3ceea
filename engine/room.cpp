/*
 * Stores rooms by index and name, each in a shared entry that is filled at once by add or by its
 * loader on the first at().
 */
#include "engine/room.hpp"

namespace quillo {

int RoomSet::put(const std::string& name, std::shared_ptr<Entry> entry) {
    const int existing = find(name);
    if (existing >= 0) {
        rooms_[static_cast<size_t>(existing)] = std::move(entry);
        return existing;
    }
    const int index = size();
    byName_[name] = index;
    rooms_.push_back(std::move(entry));
    return index;
}

int RoomSet::add(RoomDef room) {
    auto entry = std::make_shared<Entry>();
    const std::string name = room.name;
    entry->room = std::move(room);
    // Uses up the once flag, so at() never calls the loader this entry lacks.
    std::call_once(entry->read, [] {});
    return put(name, std::move(entry));
}

int RoomSet::addLazy(const std::string& name, std::function<RoomDef()> load) {
    auto entry = std::make_shared<Entry>();
    entry->load = std::move(load);
    return put(name, std::move(entry));
}

const RoomDef& RoomSet::at(int index) const {
    Entry& e = *rooms_[static_cast<size_t>(index)];
    // If the loader throws, the flag stays unset and the next call tries again.
    std::call_once(e.read, [&] { e.room = e.load(); });
    return e.room;
}

int RoomSet::find(const std::string& name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? -1 : it->second;
}

}  // namespace quillo
