// The level catalogue: every slot's room, the room order, the goals and the rocket stocks.
#include <gtest/gtest.h>

#include <set>

#include "app/kinds.hpp"
#include "state/catalogue.hpp"
#include "state/rooms.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {

const RoomSet& gameRooms() {
    static const KindRegistry kinds = gameKinds(sprites());
    static const RoomSet rooms = loadGameRooms(roomsDir(), kinds, sprites());
    return rooms;
}

TEST(Catalogue, Has141RoomsEachInOneSlotInRoomOrder) {
    std::set<std::string> seen;
    int previous = -1;
    for (int c = 1; c <= 30; ++c)
        for (int l = 1; l <= 5; ++l) {
            const std::string room = levelRoom(c, l);
            if (room.empty()) continue;
            EXPECT_TRUE(seen.insert(room).second) << room << " stands in two slots";
            const int at = gameRooms().find(room);
            ASSERT_GE(at, 0) << room;
            EXPECT_EQ(at, previous + 1) << room << " is not next in room order";
            previous = at;
            int goals = 0, lastGoals = 0;
            for (const RoomObject& o : gameRooms().at(at).objects) {
                goals += o.kind == "goal";
                lastGoals += o.kind == "goal_last";
            }
            // A chapter's last level ends it with a goal_last; so does the game's last, the bonus level,
            // whose Next must not run on past the end of the catalogue.
            const bool last = l == 5 || room == "zzz30_1";
            EXPECT_EQ(lastGoals, last ? 1 : 0) << room;
            EXPECT_EQ(goals, last ? 0 : 1) << room;
        }
    EXPECT_EQ(seen.size(), 141u);
    for (auto [c, l] : {std::pair{29, 1}, {29, 5}, {30, 2}, {30, 5}, {0, 1}, {31, 1}, {1, 6}})
        EXPECT_EQ(levelRoom(c, l), "") << c << "/" << l;
    EXPECT_EQ(levelRoom(30, 1), "zzz30_1");
}

TEST(Catalogue, LevelsSetTheirRocketStockAsTheirRoomStarts) {
    const std::pair<const char*, int> stocks[] = {{"lvl1", 0},       {"things_that_shoot", 1}, {"shootbuildingoneptfive", 2},
                                                  {"paris", 3},      {"killpokey", 10},        {"donthateme", 5},
                                                  {"zzz26_1", 20},   {"zzz27_3", 30},          {"zzz28_4", 16}};
    for (const auto& [room, stock] : stocks) EXPECT_EQ(rocketStock(gameRooms().at(gameRooms().find(room))), stock) << room;
    EXPECT_EQ(rocketStock(gameRooms().at(gameRooms().find("thingsjump"))), -1) << "a level without a stock leaves it";
    auto t = TestGame::withGameRooms("killpokey");
    EXPECT_EQ(t->store().rockets, 10);
}

}  // namespace
}  // namespace quillo::test
