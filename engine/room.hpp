// Rooms as the maps describe them, and the game's set of rooms in room order.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/types.hpp"

namespace quillo {

struct RoomObject {
    std::string kind;
    std::string sprite;  // the picture the map shows it with, empty for the kind's own
    double x = 0, y = 0;
    double angle = 0, xscale = 1, yscale = 1;
    int mapId = 0;  // the object's id in its map, for messages
};

struct RoomView {
    bool enabled = false;
    ViewRect rect;
    std::string follow;  // kind of the entity kept in sight, empty for none
    double hborder = 0, vborder = 0;
};

struct RoomDef {
    std::string name;
    std::string file;
    double width = 800, height = 600;
    double speed = 60;  // frames per second when the room starts
    Colour background{59, 74, 107};
    RoomView view;
    std::map<std::string, std::string> properties;  // the map's other properties, e.g. "rockets"
    std::vector<RoomObject> objects;  // in creation order
};

class RoomSet {
public:
    // Adds a room at the end of the room order; a room of the same name is replaced in place.
    int add(RoomDef room);
    // The same for a room read only when first asked for (from any thread; copies of the set share
    // what was read). A fault in reading it comes then, from at().
    int addLazy(const std::string& name, std::function<RoomDef()> load);
    int find(const std::string& name) const;  // -1 when there is no such room
    const RoomDef& at(int index) const;
    int size() const { return static_cast<int>(rooms_.size()); }
    int first() const { return first_; }
    void setFirst(int index) { first_ = index; }

private:
    struct Entry {
        std::once_flag read;
        std::function<RoomDef()> load;
        RoomDef room;
    };
    int put(const std::string& name, std::shared_ptr<Entry> entry);
    std::vector<std::shared_ptr<Entry>> rooms_;
    std::unordered_map<std::string, int> byName_;
    int first_ = 0;
};

}  // namespace quillo
