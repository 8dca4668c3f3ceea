// Start-up: the store's start values, and where each kind of system goes on from the first room.
#include <gtest/gtest.h>

#include "state/names.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {

// TestGame turns "boot" into an empty start room, so the game is sent nowhere and any move out of
// the first room is its own doing.
GameOptions on(OsKind os) {
    GameOptions o;
    o.os = os;
    o.startRoom = "boot";
    return o;
}

TEST(StartUp, FillsTheStoreWithItsStartValues) {
    TestGame t({room("menu_ios", {})}, on(OsKind::Other));
    const Store& s = t.store();
    EXPECT_EQ(s.chapter, 0);
    EXPECT_EQ(s.lvl, 0);
    EXPECT_EQ(s.jumps, 0);
    EXPECT_EQ(s.page, 1);
    EXPECT_EQ(s.lastchapter, 1);
    EXPECT_EQ(s.laser, "c_lime");
    for (const bool reward : {s.destroyerMode, s.manyrockets, s.mohawk, s.bfroon, s.cfroon}) EXPECT_FALSE(reward);
    EXPECT_EQ(s.jumpaim, 1);
    EXPECT_EQ(s.winsToUnlockNext, 15);
    // Chapters and levels count from 1, so entry 0 of these arrays is not checked.
    for (int n = 1; n <= kChapters; ++n) {
        EXPECT_EQ(s.chmax[n], 0);
        for (int m = 1; m <= kLevels; ++m) EXPECT_EQ(s.score[n][m], 0);
        for (int m = 1; m <= kLevels; ++m) EXPECT_EQ(s.bestjumps[n][m], -1) << "no level won yet";
    }
    // 17 single values, 30 of chmax and 150 each of score and bestjumps; a field added to Store
    // changes this sum.
    EXPECT_EQ(Store::fields().size(), 17u + 30u + 150u + 150u);
}

TEST(StartUp, IosGoesToItsMenuAndEveryOtherSystemStaysInTheFirstRoomWithoutCamera) {
    TestGame ios({room("menu_ios", {})}, on(OsKind::Ios));
    // No step has run: starting the game is enough to reach the iOS menu.
    EXPECT_EQ(ios.world().room().name, "menu_ios");
    EXPECT_EQ(ios.store().os, OsKind::Ios);
    for (OsKind os : {OsKind::Windows, OsKind::Android, OsKind::Other}) {
        TestGame t({room("menu_ios", {})}, on(os));
        EXPECT_EQ(t.world().room().name, "boot") << osName(os);
        EXPECT_FALSE(t.world().view().enabled) << osName(os);
        EXPECT_EQ(t.store().os, os);
    }
}

TEST(StartUp, MasterLivesAcrossRoomsAndARestartOfTheGameMakesItAgain) {
    // Without options the game goes on from boot to "a", the first room listed.
    TestGame t({room("a", {}), room("b", {})});
    const EntityId first = t.one("master").id();
    t.world().gotoRoom("b");
    t.step();
    EXPECT_EQ(t.one("master").id(), first);
    // Moved off its start value of 1, so that the 1 read after the restart shows the store was
    // filled again.
    t.store().jumpaim = 0;
    t.world().restartGame();
    t.step();
    EXPECT_EQ(t.world().count(kinds::master), 1);
    EXPECT_NE(t.one("master").id(), first);
    EXPECT_EQ(t.store().jumpaim, 1);
    // The restart ends in boot and does not go on to "a" as the first start did.
    EXPECT_EQ(t.world().room().name, "boot");
}

}  // namespace
}  // namespace quillo::test
