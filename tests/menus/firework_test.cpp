// The firework: rising, trailing smoke, bursting once.
#include <gtest/gtest.h>

#include "menus/names.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {

// Reads the firework's fuse from timer 0, then checks a climb of 3 per frame: with a fuse of 100,
// y is 500 - 297 = 203 after 99 frames.
TEST(Firework, RisesTrailingSmokeThenBurstsAndGoes) {
    TestGame t({room("show", {at("fwr", 400, 500)})});
    Entity& fwr = t.one("fwr");
    const int fuse = fwr.timer(0);
    EXPECT_GE(fuse, 100);
    EXPECT_LE(fuse, 200);
    EXPECT_DOUBLE_EQ(fwr.vspeed(), -3);
    EXPECT_DOUBLE_EQ(fwr.hspeed(), 0);
    t.step(fuse - 1);
    EXPECT_DOUBLE_EQ(fwr.y(), 500 - 3.0 * (fuse - 1));
    EXPECT_GT(t.world().effects().count(), 0) << "smoke behind it";
    // The frame that uses up the fuse removes it.
    t.step();
    EXPECT_FALSE(t.world().exists(kinds::fwr));
}

}  // namespace
}  // namespace quillo::test
