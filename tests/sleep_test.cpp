// Blocks at rest sleep, and sleeping changes nothing the rules see.
#include <gtest/gtest.h>

#include "elements/names.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {

TEST(Sleep, RestingBlocksSleepAndWakeWhenTheBlockUnderThemGoes) {
    std::vector<RoomObject> objects;
    row(objects, "platform", 0, 800, 552);
    for (int k = 1; k <= 3; ++k) objects.push_back(at("fallBlock", 400, 552 - 16 * k));
    TestGame t({room("stack", objects)});
    t.step(30);
    std::vector<Entity*> stack = t.world().all(kinds::fallBlock);
    ASSERT_EQ(stack.size(), 3u);
    for (Entity* e : stack) EXPECT_TRUE(e->asleep()) << e->y();

    t.world().destroy(*stack[0]);
    t.step(1);
    EXPECT_FALSE(stack[1]->asleep());
    t.step(120);
    EXPECT_EQ(stack[1]->y(), 536);
    EXPECT_GT(stack[2]->y(), 518);
    EXPECT_TRUE(stack[1]->asleep());
}

// A world restored from a snapshot has every sleeper awake again, so a run that goes through a
// snapshot every frame is the run without sleep: both must agree at every frame.
TEST(Sleep, ARunWokenEveryFrameHasTheSameStateAtEveryFrame) {
    for (const char* name : {"elements_demo", "stacked", "shtbuildingtwo"}) {
        SCOPED_TRACE(name);
        auto plain = TestGame::withGameRooms(name);
        auto woken = TestGame::withGameRooms(name);
        int slept = 0;
        for (int f = 0; f < 1200; ++f) {
            for (TestGame* t : {plain.get(), woken.get()}) {
                t->mouse(100 + (f * 37) % 600, 50 + (f * 53) % 450);
                if (f % 40 == 0) t->press();
                if (f % 40 == 20) t->release();
            }
            plain->step();
            woken->step();
            woken->world().restore(*woken->world().save());
            ASSERT_EQ(plain->game().stateHash(), woken->game().stateHash()) << "frame " << f;
            for (const auto& e : plain->world().entities()) slept += e->asleep() ? 1 : 0;
        }
        EXPECT_GT(slept, 0) << "nothing ever slept";
    }
}

}  // namespace
}  // namespace quillo::test
