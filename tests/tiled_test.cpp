// Rooms from Tiled maps: placement of point and tile objects, map properties, and the faults a
// map can have, each reported with its file and object.
#include <gtest/gtest.h>

#include "engine/error.hpp"
#include "engine/tiled.hpp"
#include "state/rooms.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {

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
    ASSERT_EQ(r.objects.size(), 5u);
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
    EXPECT_EQ(r.properties.at("rockets"), "3");
}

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
            ADD_FAILURE() << c.file << " loaded";
        } catch (const GameError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.file), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
    }
}

TEST(TiledMap, TheGamesRoomsAllLoad) {
    const RoomSet rooms = loadGameRooms(roomsDir(), kinds(), sprites());
    EXPECT_GE(rooms.find("lvl1"), 0);
    EXPECT_EQ(rooms.at(rooms.first()).objects.at(0).kind, "master");
}

}  // namespace
}  // namespace quillo::test
