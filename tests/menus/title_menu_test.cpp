// The splash, the title menu and its buttons, Backspace on the banner, clearing progress,
// restarting on Enter and the menu music.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "menus/names.hpp"
#include "player/names.hpp"
#include "scoring/cards.hpp"
#include "scoring/names.hpp"
#include "state/names.hpp"
#include "state/save_file.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {

// Follows the game from the splash through the title menu to a level, and the ways back to the
// menu or to a new start. Some tests run in the game's own rooms, while others build small rooms
// around the object they look at. Keys and presses are handled in the step that follows them, so
// the order of input and step matters. Results are read from the room name, the store, the drawn
// sprites, the sound calls and the save folder.
constexpr double kPlayX = 400, kPlayY = 250;



// Counts the calls that start a loop under this name; other operations on the same sound, such as
// a stop, are left out.
int loops(const std::vector<SoundCall>& calls, const std::string& name) {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const SoundCall& c) { return c.name == name && c.op == "loop"; }));
}

TEST(TitleMenu, TheGameStartsWithTheSplashThenTheMenuThenPlayLeadsToLevelOne) {
    auto t = TestGame::withGameRooms("");
    EXPECT_EQ(t->world().room().name, "intro");
    EXPECT_TRUE(t->world().exists(kinds::master));
    // Checks both sides of the limit: after 59 frames the splash still stands, and the 60th leads
    // to the menu.
    t->step(59);
    EXPECT_EQ(t->world().room().name, "intro");
    t->step();
    EXPECT_EQ(t->world().room().name, "menu");
    // Taking the calls also empties the list, so the next sound check sees the click alone.
    EXPECT_EQ(loops(t->world().sound().take(), sounds::menumusic.str()), 1);
    t->click(kPlayX, kPlayY);
    EXPECT_EQ(t->world().room().name, "normalmode");
    EXPECT_EQ(t->soundsPlayed(), std::vector<std::string>{"menuclick_sfx"}) << "the music plays on";
    t->step(2);
    EXPECT_EQ(t->store().chapter, 1);
    // This point lies on the button of level 1 in the level select.
    t->click(190, 213);
    EXPECT_EQ(t->world().room().name, "lvl1");
    EXPECT_EQ(t->store().lvl, 1);
    EXPECT_TRUE(t->world().exists(kinds::notificationbox));
}

TEST(TitleMenu, APressDuringTheSplashGoesToTheMenuAtOnce) {
    auto t = TestGame::withGameRooms("");
    t->step(10);
    // Only 10 of the 60 splash frames have passed, so the change of room must come from the press.
    t->press();
    t->step();
    EXPECT_EQ(t->world().room().name, "menu");
}

TEST(TitleMenu, TheTouchLayoutStartsInItsOwnMenuAndPlaysItsOwnLevelSelect) {
    GameOptions ios;
    ios.os = OsKind::Ios;
    auto t = TestGame::withGameRooms("", ios);
    EXPECT_EQ(t->world().room().name, "menu_ios");
    t->click(kPlayX, kPlayY);
    EXPECT_EQ(t->world().room().name, "normalmode_ios");
    // The Menu button of this layout must lead back to menu_ios and not to menu.
    t->click(700, 560);
    EXPECT_EQ(t->world().room().name, "menu_ios");
}

TEST(TitleMenu, BackspaceOnTheBannerEndsTheGameInTheMenuAndGoesToTheMenuElsewhere) {
    struct Case {
        const char* room;
        OsKind os;
        bool ends;
    };
    // The game ends in menu on a desktop system. From menu_ios on iOS, and from a room with
    // another name, Backspace leads to menu instead.
    for (const Case& c : {Case{"menu", OsKind::Other, true}, Case{"menu_ios", OsKind::Ios, false},
                          Case{"elsewhere", OsKind::Other, false}}) {
        GameOptions options;
        options.os = c.os;
        // The second room gives Backspace a place to go to.
        TestGame t({room(c.room, {at("title", 160, 50)}), room("menu", {at("title", 160, 50)})}, options);
        t.key(Key::Backspace);
        t.step();
        EXPECT_EQ(t.world().ended(), c.ends) << c.room;
        if (!c.ends) {
            EXPECT_EQ(t.world().room().name, "menu") << c.room;
        }
        EXPECT_FALSE(t.saved()) << "Backspace leaves without saving";
    }
}

TEST(TitleMenu, TheBannerClearsTheJumpsAndTheChapter) {
    // Starts in a room without the banner, so the values set below are still there when the menu
    // with the banner is entered.
    TestGame t({room("a", {}), room("menu", {at("title", 160, 50)})});
    t.store().jumps = 7;
    t.store().chapter = 4;
    t.world().gotoRoom("menu");
    t.step();
    EXPECT_EQ(t.store().jumps, 0);
    EXPECT_EQ(t.store().chapter, 0);
}

TEST(TitleMenu, TheMenuButtonSavesAndGoesToTheSystemsMenu) {
    for (OsKind os : {OsKind::Windows, OsKind::Ios}) {
        GameOptions options;
        options.os = os;
        TestGame t({room("screen", {at("to_menu", 304, 500)}), room("menu", {}), room("menu_ios", {})}, options);
        // Pointing at this button is enough to light it; no press is needed, unlike for the
        // trophy.
        t.mouse(400, 520);
        t.step();
        EXPECT_EQ(t.one("to_menu").sprite(), t.world().sprites().find(sprites::menu_si.str()));
        t.click(400, 520);
        // The same button picks its target by the system: menu_ios on iOS, menu on Windows.
        EXPECT_EQ(t.world().room().name, os == OsKind::Ios ? "menu_ios" : "menu");
        EXPECT_EQ(t.soundsPlayed(), std::vector<std::string>{"menuclick_sfx"});
        EXPECT_TRUE(t.saved());
    }
}

TEST(TitleMenu, TheTrophyLightsOnAPressAndOpensTheRewardsRoom) {
    auto t = TestGame::withGameRooms("menu");
    t->soundsPlayed();
    t->mouse(400, 440);
    // The trophy lights while the button is held, and the release then opens the room, so the two
    // are stepped and checked apart.
    t->press();
    t->step();
    EXPECT_EQ(t->one("Options").sprite(), t->world().sprites().find(sprites::trophy_si.str()));
    t->release();
    t->step();
    EXPECT_EQ(t->world().room().name, "options_room");
    EXPECT_EQ(t->soundsPlayed(), std::vector<std::string>{"menuclick_sfx"});
}

TEST(TitleMenu, ClearingProgressAsksFirstAndNoKeepsEverything) {
    auto t = TestGame::withGameRooms("options_room");
    t->store().chmax[1] = 5;
    // Writes the 5 to the file too, so the end of the test can check that neither the file nor the
    // memory was cleared.
    saveGame(t->game());
    t->step();
    t->click(684, 560);
    ASSERT_TRUE(t->world().exists(kinds::confirm));
    EXPECT_EQ(t->one("confirm").vars(kinds::confirm).question, "Clear all progress? This cannot be undone.");
    // Clicks the same place again while the card is open, which must not open a second one.
    t->click(684, 560);
    EXPECT_EQ(t->world().count(kinds::confirm), 1) << "one card at a time";
    t->click(400, 460);  // No
    t->step();
    EXPECT_FALSE(t->world().exists(kinds::confirm));
    EXPECT_EQ(t->world().room().name, "options_room");
    Store onDisk;
    loadStore(onDisk, t->saveDir());
    EXPECT_EQ(onDisk.chmax[1], 5);
    EXPECT_EQ(t->store().chmax[1], 5);
}

TEST(TitleMenu, ClearingProgressRestartsTheGameAndTheLevelSelectShowsChapterOneFresh) {
    auto t = TestGame::withGameRooms("options_room");
    // This reference is read again after the restart, so the restart has to reset the store in
    // place and not replace it.
    Store& s = t->store();
    // Chapter 4 is remembered on purpose: the level select must open on chapter 1 afterwards,
    // which shows that this was cleared too.
    s.lastchapter = 4;
    s.chmax[1] = 5;
    s.score[1][1] = 3;
    saveGame(t->game());
    t->step();
    t->click(684, 560);
    EXPECT_EQ(t->world().room().name, "options_room") << "the card asks first";
    t->click(400, 508);  // Yes
    EXPECT_EQ(t->world().room().name, "intro");
    // Start-up has run a second time by now, and it must not leave two masters behind.
    EXPECT_EQ(t->world().count(kinds::master), 1);
    EXPECT_EQ(s.chmax[1], 0);
    EXPECT_EQ(s.score[1][1], 0);
    // A press skips the splash, so Play can be clicked straight after.
    t->press();
    t->step();
    t->click(kPlayX, kPlayY);
    t->step(2);
    EXPECT_EQ(s.chapter, 1);
    // The whole list is compared, so the order of drawing counts as well: one open level with an
    // empty medal, then four locked ones.
    EXPECT_EQ(t->spritesDrawn(), (std::vector<std::string>{"chapterplate_s", "arrowL_s", "arrowR_s", "lvlselect_s",
                                                            "nomedal_s", "lvlselectnewlocked_s", "lvlselectnewlocked_s",
                                                            "lvlselectnewlocked_s", "lvlselectnewlocked_s",
                                                            "rewardswitchON_s", "chapters_s", "menu_s"}));
}

TEST(TitleMenu, EnterRestartsTheGameWherePleaseRestartStands) {
    TestGame t({room("screen", {at("pleaserestart", 0, 0)})});
    // Set in memory as a marker; if it is gone after Enter, the store was set up anew.
    t.store().chmax[2] = 3;
    t.key(Key::Enter);
    t.step();
    EXPECT_EQ(t.world().room().name, "boot");
    EXPECT_EQ(t.store().chmax[2], 0) << "start-up ran again";
}

TEST(TitleMenu, TheOptionsLineIsWrittenAtItsPlace) {
    TestGame t({room("screen", {at("optionspage", 260, 200)})});
    t.step();
    bool found = false;
    // Looks for the full line first, and then its place and font decide the result.
    for (const DrawRecord& r : t.world().draw().records())
        if (r.type == DrawRecord::Type::Text &&
            t.world().draw().string(r.text) == "This is the options page. So far...there are no options.")
            found = r.x == 260 && r.y == 200 && t.world().draw().string(r.font) == "calibri";
    EXPECT_TRUE(found);
}

TEST(TitleMenu, MenuMusicStartsOnceAndAgainAfterALevelStoppedIt) {
    // Both rooms hold a Play button, so entering the second one would start the music again if
    // nothing checked that it is already playing.
    TestGame t({room("menu", {at("Play", 304, 230)}), room("other", {at("Play", 304, 230)})});
    EXPECT_EQ(loops(t.world().sound().take(), sounds::menumusic.str()), 1);
    t.world().gotoRoom("other");
    t.step();
    EXPECT_EQ(loops(t.world().sound().take(), sounds::menumusic.str()), 0) << "already playing";
    // Stops the music by hand in place of a level, so that the next Play button has to start it
    // again.
    t.world().sound().stop(sounds::menumusic);
    t.world().gotoRoom("menu");
    t.step();
    // Kept in a variable because taking the calls empties the list, and two counts are made from
    // it.
    const auto calls = t.world().sound().take();
    EXPECT_EQ(loops(calls, "menumusic"), 1);
    EXPECT_EQ(loops(calls, "menumusicnotloop"), 0);
}

}  // namespace
}  // namespace quillo::test
