// A dump line is written by hand; it must be exactly what the JSON library writes of the same data.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "app/dump.hpp"
#include "elements/names.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {

TEST(Dump, ALineIsWhatTheJsonLibraryWritesOfIt) {
    TestGame t({room("r", {at("fallBlock", 100, 100), at("platform", 0, 300)})});
    t.step(3);
    Entity& block = *t.world().first(kinds::fallBlock);
    // Numbers of every form: fractions, negatives, whole beyond the integer range, not finite.
    block.setPosition(-0.1, 1.0e17);
    block.setHspeed(std::numeric_limits<double>::quiet_NaN());
    block.setVspeed(-std::numeric_limits<double>::infinity());
    block.setGravity(1.0 / 3.0);
    block.gravityDirection = -0.0;
    block.setTimer(2, 7);
    t.store().laser = "a \"quoted\"\\\t\x01 text";
    const std::string line = dumpState(t.game(), true);
    EXPECT_EQ(nlohmann::ordered_json::parse(line).dump(), line);
    const auto json = nlohmann::json::parse(line);
    EXPECT_EQ(json["globals"]["laser"], "a \"quoted\"\\\t\x01 text");
    const auto& entities = json["entities"];
    const auto& e = *std::find_if(entities.begin(), entities.end(), [](const auto& e) { return e["kind"] == "fallBlock"; });
    EXPECT_EQ(e["x"], -0.1);
    EXPECT_EQ(e["y"], 1.0e17);
    EXPECT_TRUE(e["hspeed"].is_null());
    EXPECT_TRUE(e["vspeed"].is_null());
    EXPECT_EQ(e["timers"], nlohmann::json::parse("[-1,-1,7,-1]"));
}

}  // namespace
}  // namespace quillo::test
