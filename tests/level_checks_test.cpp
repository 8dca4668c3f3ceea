// The designed levels are no easier than their medals say: no win below the platinum limit.
#include <gtest/gtest.h>

#include <iostream>

#include "scoring/medals.hpp"
#include "state/catalogue.hpp"
#include "tests/support.hpp"
#include "tools/solver/solver.hpp"

namespace quillo::test {
namespace {

// The designed levels (those with a proof of their own) whose platinum limit is small enough to search below.
std::vector<std::string> shortLevels() {
    std::vector<std::string> rooms;
    for (int c = 1; c <= kChapters; ++c)
        for (int l = 1; l <= kLevels; ++l) {
            const std::string room = levelRoom(c, l);
            if (!room.empty() && proofFor(room) != "draft.txt" && thresholds(c, l)->platinum <= 3) rooms.push_back(room);
        }
    return rooms;
}

class BelowPlatinum : public testing::TestWithParam<std::string> {};

// A win with fewer jumps than the platinum limit makes the level easier than its medals say. A search
// that reaches its bound passes: only a win found fails. One thread and a bound in frames make the
// search end at the same place on every machine.
TEST_P(BelowPlatinum, NoWinWithFewerCountedJumps) {
    SolveOptions o;
    o.room = GetParam();
    for (int c = 1; c <= kChapters; ++c)
        for (int l = 1; l <= kLevels; ++l)
            if (levelRoom(c, l) == o.room) o.maxJumps = thresholds(c, l)->platinum - 1;
    o.threads = 1;
    o.budgetSeconds = 600;
    o.frameBudget = 3'000'000;
    o.layerLimit = 500;  // many of these run side by side
    const SolveResult r = solve(o);
    std::cout << describe(o, r) << '\n';
    EXPECT_NE(r.outcome, SolveResult::Outcome::Won) << describe(o, r);
}

INSTANTIATE_TEST_SUITE_P(DesignedLevels, BelowPlatinum, testing::ValuesIn(shortLevels()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace quillo::test
