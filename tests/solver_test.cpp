// The level solver finds the fewest counted jumps, and what it finds replays as a win.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scoring/names.hpp"
#include "tests/support.hpp"
#include "tools/solver/solver.hpp"

namespace quillo::test {
namespace {

TEST(Solver, FindsTheOneJumpWinOfTheFirstLevelAndItReplaysAtPlatinum) {
    SolveOptions o;
    o.room = "lvl1";
    o.maxJumps = 2;
    o.threads = 4;
    o.budgetSeconds = 600;  // a sanitizer build runs several times slower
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
    EXPECT_TRUE(t->world().exists(kinds::youwin));
    EXPECT_EQ(t->store().jumps, 1);
    EXPECT_EQ(t->world().frame(), r.frames + 10) << "the proof runs ten frames past the win";
}

// Three ledges, each one jump above the last, the star on the top one; a coarser search keeps it quick.
SolveOptions threeLedges(int maxJumps) {
    SolveOptions o;
    o.room = fixture("three_jumps.tmj");
    o.maxJumps = maxJumps;
    o.threads = 4;
    o.launchGrid = 12;
    o.secondJumpStep = 45;
    o.budgetSeconds = 600;  // a sanitizer build runs several times slower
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
