// Scripts as a player may hand them to the game: lines refused with their number, values that
// do not fit the store refused when played, and files too large to be a script.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/kinds.hpp"
#include "app/script.hpp"
#include "engine/error.hpp"
#include "engine/tiled.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {

std::string refusal(const std::string& text) {
    std::istringstream in(text);
    try {
        parseScript(in, "s.txt");
    } catch (const GameError& e) {
        return e.what();
    }
    return "parsed";
}

TEST(Script, LinesThatAreNoCommandAreRefusedWithTheirNumber) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"step 1\nmouse 300 nan\n", "s.txt:2: mouse takes two finite numbers"},
        {"mouse inf 0", "s.txt:1: mouse takes two finite numbers"},
        {"mouse 0 -1e999", "s.txt:1: mouse takes two finite numbers"},
        {"step -1", "s.txt:1: step takes a whole number of frames"},
        {"step 99999999999999999999", "s.txt:1: step takes a whole number of frames"},
        {"press middle", "s.txt:1: the button is 'left' or 'right', not 'middle'"},
    };
    for (const auto& c : cases) EXPECT_EQ(refusal(c.text), c.says) << c.text;
    // A message repeats at most 80 bytes of what it was given, control bytes shown as '?'.
    EXPECT_EQ(refusal(std::string(100000, 'x')), "s.txt:1: unknown command '" + std::string(80, 'x') + "...'");
    EXPECT_EQ(refusal("key \x1b[2J"), "s.txt:1: the key is escape, backspace, enter, 0, r or m, not '?[2J'");
}

TEST(Script, SetRefusesNumbersThatDoNotFitTheValue) {
    TestGame t({room("r", {})});
    auto set = [&](const std::string& line) {
        std::istringstream in(line);
        std::ostringstream out;
        try {
            playScript(parseScript(in, "s.txt"), "s.txt", t.game(), [](const FrameInput&) { return true; }, out);
        } catch (const GameError& e) {
            return std::string(e.what());
        }
        return std::string("set");
    };
    EXPECT_EQ(set("set chapter 1e300"), "s.txt:1: '1e300' does not fit chapter");
    EXPECT_EQ(set("set ch1max -2147483649"), "s.txt:1: '-2147483649' does not fit ch1max");
    EXPECT_EQ(set("set laser 1e300"), "s.txt:1: '1e300' does not fit laser");
    EXPECT_EQ(t.store().chapter, 0);
    EXPECT_EQ(set("set chapter 2147483647"), "set");
    EXPECT_EQ(t.store().chapter, 2147483647);
    EXPECT_EQ(set("set laser nan"), "set") << "not a number, so a text";
    EXPECT_EQ(t.store().laser, "nan");
    // A reward switch is "true" or "false" and nothing else.
    EXPECT_EQ(set("set mohawk yes"), "s.txt:1: 'yes' does not fit mohawk");
    EXPECT_EQ(set("set mohawk 1"), "s.txt:1: '1' does not fit mohawk");
    EXPECT_FALSE(t.store().mohawk);
    EXPECT_EQ(set("set mohawk true"), "set");
    EXPECT_TRUE(t.store().mohawk);
}

// A value set to the int's end stays there when the game counts on from it.
TEST(Script, CountsSetToTheIntsEndHoldThere) {
    const KindRegistry kinds = gameKinds(sprites());
    TestGame t({loadTiledMap(fixture("jump.tmj"), kinds, sprites())});
    t.play(fixture("../fuzz/regressions/scripts/jump_at_int_max.txt"));
    EXPECT_EQ(t.store().jumps, 2147483647);
    EXPECT_LT(t.one("legs").vspeed(), 0) << "it jumped";
}

TEST(Script, AFileOver16MBIsNotRead) {
    char name[] = "/tmp/quillo-script-XXXXXX";
    const std::string folder = mkdtemp(name);
    const std::string path = folder + "/big.txt";
    {
        std::ofstream out(path);
        const std::string line = "step 1\n";
        for (size_t size = 0; size <= kMaxScriptBytes; size += line.size()) out << line;
    }
    try {
        parseScript(path);
        ADD_FAILURE() << "a script over 16 MB was read";
    } catch (const GameError& e) {
        EXPECT_EQ(std::string(e.what()), path + ": a script over 16 MB is not read");
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quillo::test
