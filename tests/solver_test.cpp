// The level solver finds the fewest counted jumps, and what it finds replays as a win.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "scoring/medals.hpp"
#include "state/catalogue.hpp"
#include "tests/support.hpp"
#include "tools/solver/solver.hpp"

namespace quillo::test {
namespace {

TEST(Solver, FindsTheOneJumpWinOfTheFirstLevelAndItReplaysAtPlatinum) {
    SolveOptions o;
    o.room = "lvl1";
    o.maxJumps = 2;
    o.threads = 4;
    const SolveResult r = solve(o);
    ASSERT_EQ(r.outcome, SolveResult::Outcome::Won);
    EXPECT_EQ(r.jumps, 1);
    EXPECT_EQ(r.medal, 4);
    EXPECT_EQ(r.ruledOut, 0);

    const std::string path = std::filesystem::temp_directory_path() / "quillo-solver-lvl1.txt";
    {
        std::ofstream out(path);
        for (const std::string& line : r.script) out << line << '\n';
    }
    auto t = TestGame::withGameRooms("lvl1");
    t->play(path);
    std::filesystem::remove(path);
    EXPECT_TRUE(t->world().exists("youwin"));
    EXPECT_EQ(t->store().jumps, 1);
    EXPECT_EQ(t->world().frame(), r.frames + 10) << "the proof runs ten frames past the win";
}

// Three ledges, each one jump above the last, the star on the top one; a coarser search keeps it quick.
SolveOptions threeLedges(int maxJumps) {
    SolveOptions o;
    o.room = fixture("three_jumps.tmj");
    o.maxJumps = maxJumps;
    o.threads = 4;
    o.launchGrid = 8;
    o.secondJumpStep = 30;
    return o;
}

TEST(Solver, ThreeLedgesTakeThreeJumpsAndNoFewer) {
    const SolveResult r = solve(threeLedges(4));
    ASSERT_EQ(r.outcome, SolveResult::Outcome::Won);
    EXPECT_EQ(r.jumps, 3);
    EXPECT_EQ(r.ruledOut, 2);
    EXPECT_FALSE(r.trimmed);
}

TEST(Solver, SaysSoWhenThereIsNoWinWithinTheJumpsAllowed) {
    const SolveOptions o = threeLedges(1);
    const SolveResult r = solve(o);
    EXPECT_EQ(r.outcome, SolveResult::Outcome::NoWin);
    EXPECT_EQ(r.ruledOut, 1);
    EXPECT_NE(describe(o, r).find("no win within 1 counted jump;"), std::string::npos) << describe(o, r);
}

}  // namespace
}  // namespace quillo::test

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
