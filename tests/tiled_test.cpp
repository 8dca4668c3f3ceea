// Rooms from Tiled maps: placement of point and tile objects, map properties, and the faults a
// map can have, each reported with its file and object.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/kinds.hpp"
#include "engine/error.hpp"
#include "engine/tiled.hpp"
#include "state/rooms.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {

// Loads Tiled maps through loadTiledMap and checks either the RoomDef it returns or the text of
// the GameError it throws. Fixture files serve the first tests; the later ones write small maps
// into a temporary folder, where mapWith supplies the JSON, MapFolder the file and message the
// outcome as one string. The last test loads the game's own rooms. The registry is built on the
// first call and shared by the tests after it.
const KindRegistry& kinds() {
    static const KindRegistry registry = gameKinds(sprites());
    return registry;
}

TEST(TiledMap, PlacesObjectsWhereTheEditorShowsThem) {
    const RoomDef r = loadTiledMap(fixture("good.tmj"), kinds(), sprites());
    EXPECT_EQ(r.name, "good");
    EXPECT_EQ(r.width, 800);
    EXPECT_EQ(r.height, 600);
    EXPECT_EQ(r.background, (Colour{0x10, 0x20, 0x30}));
    // Fatal on purpose: the loop below indexes five objects, so a shorter list has to end the test
    // here.
    ASSERT_EQ(r.objects.size(), 5u);
    // Rows stand in the order of the room's objects, since row i is compared with object i.
    struct Expect {
        const char* kind;
        double x, y, angle, xscale;
    } expect[] = {
        {"platform", 40, 500, 0, 1},   // a point object stands where it is
        {"platform", 100, 500, 0, 1},  // a tile object stands on its bottom-left corner
        {"legs", 200, 300, 0, 1},      // ... and the entity on its sprite's origin
        {"platform", 300, 516, 0, -2}, // stretched to twice its width and flipped
        {"steel", 500, 200, -90, 1},   // Tiled turns clockwise
    };
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(r.objects[i].kind, expect[i].kind) << i;
        EXPECT_DOUBLE_EQ(r.objects[i].x, expect[i].x) << i;
        EXPECT_DOUBLE_EQ(r.objects[i].y, expect[i].y) << i;
        EXPECT_EQ(r.objects[i].angle, expect[i].angle) << i;
        EXPECT_EQ(r.objects[i].xscale, expect[i].xscale) << i;
    }
    EXPECT_EQ(r.speed, 30);
    EXPECT_TRUE(r.view.enabled);
    EXPECT_EQ(r.view.rect.w, 400);
    EXPECT_EQ(r.view.rect.portW, 800);
    EXPECT_EQ(r.view.follow, "legs");
    EXPECT_EQ(r.view.hborder, 150);
    // Compared as text: the value stays a string in the property table. A missing key makes at()
    // throw, which also fails the test.
    EXPECT_EQ(r.properties.at("rockets"), "3");
}

// Each message has to hold both the file name and the fragment in its row. Exceptions other than
// GameError are not caught here, so they fail the test.
TEST(TiledMap, FaultsNameTheFileAndTheObject) {
    const struct {
        const char* file;
        const char* says;
    } cases[] = {
        {"bad_json.tmj", "not valid JSON"},
        {"unknown_kind.tmj", "object 7: unknown kind 'dragon'"},
        {"no_class.tmj", "object 4: has no class"},
        {"missing_sprite.tmj", "object 3 (platform): its picture 'nothing_s' is not in the sprite manifest"},
        {"no_such_map.tmj", "cannot be read"},
    };
    for (const auto& c : cases) {
        try {
            loadTiledMap(fixture(c.file), kinds(), sprites());
            // Reached only when the load returns; the failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << c.file << " loaded";
        } catch (const GameError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.file), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
    }
}

// Files a player could make, each refused with the file and the reason, never a crash or a hang.
TEST(TiledMap, RefusesWhatNoRoomNeeds) {
    const struct {
        const char* file;
        const char* says;
    } cases[] = {
        {"huge_width.tmj", "a room side of 9.04204e+08 units lies beyond 0 to 100000"},
        {"million_square.tmj", "a room side of 1e+06 units"},
        {"groups_4000_deep.tmj", "nested deeper than 100 levels"},
        {"tile_id_beyond_int.tmj", "a tile: 'id' must be a whole number from 0 to 268435455"},
        {"object_id_beyond_int.tmj", "'id' must be a whole number from 0 to 2147483647"},
        {"port_beyond_int.tmj", "map property 'port_w' must lie from 1 to 100000"},
        {"view_speed_nan.tmj", "map property 'speed' is not a finite number"},
        {"placement_beyond_finite.tmj", "object 3 (legs): its place or size is not a finite number"},
        {"tileset_stdin.tmj", "the tileset '/dev/stdin' lies outside the map's folder and the game's rooms"},
        {"tileset_folder.tmj", "the tileset '.' is not a regular file"},
        {"bad_colour.tmj", "bad colour '#zzzzzz'"},
    };
    const std::string folder = std::string(QUILLO_TEST_FIXTURES) + "/../fuzz/regressions/maps/";
    for (const auto& c : cases) {
        try {
            // The rooms folder is passed as well, because tilesets may lie there or beside the
            // map. The tileset '.' gets past that rule and is refused for not being a regular
            // file.
            loadTiledMap(folder + c.file, kinds(), sprites(), roomsDir());
            ADD_FAILURE() << c.file << " loaded";
        } catch (const GameError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.file), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
    }
}

// A temporary folder that lives as long as the object, removed with its contents even when a test
// ends early. Don't copy one: the copy's destructor would delete the folder under the original.
struct MapFolder {
    MapFolder() {
        // Has to be a writable array, as mkdtemp replaces the X's in place.
        char name[] = "/tmp/quillo-map-XXXXXX";
        path = mkdtemp(name);
    }
    ~MapFolder() { std::filesystem::remove_all(path); }
    // Returns the full path, ready for message(). The stream is a temporary, so the file is closed
    // before the return; writing the same name again replaces the text.
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(path + "/" + name) << text;
        return path + "/" + name;
    }
    std::string path;
};

// Both arguments are the insides of JSON arrays, comma-separated, and "" gives an empty array. The
// map is 10 by 10 tiles of 8, so 80 units a side.
std::string mapWith(const std::string& tilesets, const std::string& layers) {
    return R"({"width":10,"height":10,"tilewidth":8,"tileheight":8,"tilesets":[)" + tilesets + R"(],"layers":[)" + layers + "]}";
}

// Gives "loaded" or the fault's text, so success and refusal are both checked as strings.
std::string message(const std::string& path) {
    try {
        loadTiledMap(path, kinds(), sprites(), roomsDir());
    } catch (const GameError& e) {
        return e.what();
    }
    return "loaded";
}

TEST(TiledMap, NestingAndCountsHaveBounds) {
    MapFolder f;
    std::string groups = R"({"type":"objectgroup","objects":[{"id":1,"type":"platform"}]})";
    // Wraps from the inside out; the object layer at the core is not a group, so this makes
    // exactly 16 levels.
    for (int i = 0; i < 16; ++i) groups = R"({"type":"group","layers":[)" + groups + "]}";
    EXPECT_EQ(message(f.write("deep16.tmj", mapWith("", groups))), "loaded");
    // The 17th group. Each group costs two JSON levels, an object and an array, so the file is 39
    // deep and meets the group bound well before the JSON bound of 100.
    groups = R"({"type":"group","layers":[)" + groups + "]}";
    EXPECT_NE(message(f.write("deep17.tmj", mapWith("", groups))).find("layer groups are nested deeper than 16"),
              std::string::npos);
    // Far past the JSON bound: refused while it is read, before it can cost the stack.
    const int depth = 100000;
    // Openings and closings are appended and balance, so depth is the only fault.
    std::string deep;
    for (int i = 0; i < depth; ++i) deep += R"({"type":"group","layers":[)";
    for (int i = 0; i < depth; ++i) deep += "]}";
    EXPECT_NE(message(f.write("deep100000.tmj", mapWith("", deep))).find("nested deeper than 100 levels"), std::string::npos);

    std::string objects = R"({"id":1,"type":"platform"})";
    // Starts at 1 because the first object is already there: 1 + 9999 makes 10000, the most that
    // loads. The repeated id is accepted.
    for (int i = 1; i < 10000; ++i) objects += R"(,{"id":1,"type":"platform"})";
    EXPECT_EQ(message(f.write("many.tmj", mapWith("", R"({"type":"objectgroup","objects":[)" + objects + "]}"))), "loaded");
    objects += R"(,{"id":1,"type":"platform"})";
    EXPECT_NE(message(f.write("toomany.tmj", mapWith("", R"({"type":"objectgroup","objects":[)" + objects + "]}")))
                  .find("holds more than 10000 objects"),
              std::string::npos);
}

TEST(TiledMap, TilesetsComeFromTheMapsFolderOrTheRooms) {
    MapFolder f;
    // With firstgid 1, the gid 1 used below means tile 0 of this set. Its picture is never written
    // to the folder, yet the map loads.
    f.write("mine.tsj", R"({"tiles":[{"id":0,"image":"platform_s.svg","type":"platform"}]})");
    const std::string layer = R"({"type":"objectgroup","objects":[{"id":1,"x":0,"y":16,"gid":1}]})";
    EXPECT_EQ(message(f.write("beside.tmj", mapWith(R"({"firstgid":1,"source":"mine.tsj"})", layer))), "loaded");
    const std::string rooms = R"({"firstgid":1,"source":")" + roomsDir() + R"(/kinds.tsj"})";
    EXPECT_EQ(message(f.write("rooms.tmj", mapWith(rooms, R"({"type":"objectgroup","objects":[]})"))), "loaded");
    // An absolute path, a climb out of the folder and a device that never ends: the place has to
    // be judged before anything is read.
    for (const char* source : {"/etc/passwd", "../etc/passwd", "/dev/zero"})
        EXPECT_NE(message(f.write("away.tmj", mapWith(R"({"firstgid":1,"source":")" + std::string(source) + R"("})", layer)))
                      .find("lies outside the map's folder and the game's rooms"),
                  std::string::npos)
            << source;
}

TEST(TiledMap, TheGamesRoomsAllLoad) {
    const RoomSet rooms = loadGameRooms(roomsDir(), kinds(), sprites());
    for (int i = 0; i < rooms.size(); ++i) EXPECT_NO_THROW(rooms.at(i)) << i;  // the levels are read when asked for
    EXPECT_GE(rooms.find("lvl1"), 0);
    EXPECT_EQ(rooms.at(rooms.first()).objects.at(0).kind, "master");
}

}  // namespace
}  // namespace quillo::test
