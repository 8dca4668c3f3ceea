// The player's settings: the card and its controls, the save file's own section for them beside
// the game's 188 values, and where a remembered window opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "menus/names.hpp"
#include "menus/settings_card.hpp"
#include "platform/window_place.hpp"
#include "player/names.hpp"
#include "state/save_file.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {

// On the title menu the card stands in the middle of the room, its corner at (240, 100).
constexpr double kCardX = 240, kCardY = 100;
// x and y count from the card's corner, so (190, 98) becomes a click at (430, 198) in the room.
// The offsets hold only where the card stands at (kCardX, kCardY), as it does on the title menu.
void clickCard(TestGame& t, double x, double y) { t.click(kCardX + x, kCardY + y); }
void musicDown(TestGame& t) { clickCard(t, 190, 98); }
void effectsDown(TestGame& t) { clickCard(t, 190, 138); }
void effectsUp(TestGame& t) { clickCard(t, 276, 138); }
// Rows are 40 apart and the click lands 14 below a row's top. Rows 0 and 1 are the two volumes (y
// 98 and 138, the heights musicDown and effectsDown use), so the toggles begin at row 2, which
// gives y 178.
void toggleRow(TestGame& t, int row) { clickCard(t, 274, 84 + 40 * row + 14); }
void done(TestGame& t) { clickCard(t, 160, 364); }

// click runs two frames, one for the press and one for the release, so the card is already open
// when the game is returned.
std::unique_ptr<TestGame> menuWithCard(GameOptions options = {}) {
    auto t = TestGame::withGameRooms("menu", options);
    t->step();
    t->click(740, 540);  // the gear
    return t;
}

// The cast holds because TestGame::build gives every game a HeadlessAudio.
HeadlessAudio& audio(TestGame& t) { return static_cast<HeadlessAudio&>(t.world().sound().device()); }

// A file that cannot be opened reads as an empty string, so a missing save shows up in the checks
// on its content.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each section's keys and values, as the file holds them.
std::map<std::string, std::map<std::string, std::string>> sections(const std::string& text) {
    std::map<std::string, std::map<std::string, std::string>> out;
    std::istringstream in(text);
    std::string line, section;
    while (std::getline(in, line)) {
        // "[User]" is cut down to "User" and names the section for the lines after it. Other lines
        // split at their first '=', so a value may itself hold one; lines with neither are
        // skipped, and a repeated key keeps its last value.
        if (line.size() > 2 && line.front() == '[') section = line.substr(1, line.size() - 2);
        else if (const size_t eq = line.find('='); eq != std::string::npos) out[section][line.substr(0, eq)] = line.substr(eq + 1);
    }
    return out;
}

// The point (400, 250) is clicked twice: the open card has to swallow the first click, and the
// second, once the card has closed, has to reach Play and change the room.
TEST(SettingsCard, OpensFromTheGearAndHoldsThePointerAndKeysFromWhatLiesUnderIt) {
    auto t = menuWithCard();
    ASSERT_TRUE(t->world().exists(kinds::settings));
    EXPECT_EQ(t->one("settings").x(), kCardX);
    t->click(400, 250);  // Play lies under the card
    t->key(Key::Backspace);  // would end the game on the title menu; here it closes the card
    t->step();
    EXPECT_EQ(t->world().room().name, "menu");
    EXPECT_FALSE(t->world().ended());
    EXPECT_FALSE(t->world().exists(kinds::settings));
    t->click(400, 250);
    EXPECT_EQ(t->world().room().name, "normalmode");  // the menu works again
}

TEST(SettingsCard, VolumesStepByTenWithinTheirRangeAndAreHeardAtOnce) {
    auto t = menuWithCard();
    // Drops what was played while the menu and card opened, so the count further down starts from
    // nothing.
    t->soundsPlayed();
    effectsUp(*t);  // already at 100
    EXPECT_EQ(t->game().settings.effectsVolume, 100);
    effectsDown(*t);
    EXPECT_EQ(t->game().settings.effectsVolume, 90);
    EXPECT_DOUBLE_EQ(audio(*t).groupVolume(SoundGroup::Effects), 0.9);
    EXPECT_DOUBLE_EQ(audio(*t).playingVolume("menuclick_sfx"), 0.9);  // the click, at the new level
    // From 100 the tenth press reaches 0; the last two push against the lower limit and must leave
    // it there.
    for (int i = 0; i < 12; ++i) musicDown(*t);
    EXPECT_EQ(t->game().settings.musicVolume, 0);
    EXPECT_EQ(audio(*t).playingVolume("menumusic"), 0);
    // One effectsUp, one effectsDown and twelve musicDown make 14, so presses that hit a limit
    // click as well.
    EXPECT_EQ(t->soundsPlayed().size(), 14u);  // a click for every press
    done(*t);
    EXPECT_FALSE(t->world().exists(kinds::settings));
    // The look before Done emptied the log, which leaves only the click of Done itself.
    EXPECT_EQ(t->soundsPlayed(), std::vector<std::string>{"menuclick_sfx"});
}

TEST(SettingsCard, EveryChangeIsKeptAndTheNextStartHasThem) {
    auto t = menuWithCard();
    effectsDown(*t);
    musicDown(*t);
    // Each of these rows flips one value from its default: levelMusic goes off, the other three go
    // on.
    for (int row : {2, 3, 4, 5}) toggleRow(*t, row);
    const Settings chosen = t->game().settings;
    EXPECT_FALSE(chosen.levelMusic);
    EXPECT_TRUE(chosen.fullscreen && chosen.reducedMotion && chosen.touchLayout);
    EXPECT_FALSE(levelMusicOn(t->game()));
    EXPECT_TRUE(reducedMotion(t->game()));
    t->world().gotoRoom("lvl1");  // the card goes with its room, Done unpressed
    t->step();

    // The second game is given the first one's folder. Since that name is not empty, TestGame
    // makes no folder of its own and does not delete this one; it stays until t goes, after next.
    GameOptions again;
    again.saveDir = t->saveDir();
    loadSettings(again.settings, again.saveDir);
    EXPECT_EQ(again.settings, chosen);
    auto next = TestGame::withGameRooms("menu", again);
    // One press down from 100 on each volume gives 90, heard as 0.9 from the start of the new
    // game.
    EXPECT_DOUBLE_EQ(audio(*next).groupVolume(SoundGroup::Music), 0.9);
    EXPECT_DOUBLE_EQ(audio(*next).groupVolume(SoundGroup::Effects), 0.9);
}

TEST(SettingsCard, OpensFromThePauseDialogOverItAndEscapeStillEndsTheGame) {
    auto t = TestGame::withGameRooms("lvl1");
    t->step(5);
    // In a level Backspace opens the pause dialog, where on the title menu it would end the game.
    t->key(Key::Backspace);
    t->step();
    t->click(240 + 260 + 18, 64 + 76 + 18);  // the dialog's gear
    ASSERT_TRUE(t->world().exists(kinds::settings));
    t->click(400, 284);  // No lies under the card
    // Had the click gone through to No, the dialog would have closed and taken this button with
    // it.
    EXPECT_TRUE(t->world().exists(kinds::yousureNO));
    t->focus(false);  // leaves the card as it is
    t->step();
    EXPECT_TRUE(t->world().exists(kinds::settings));
    t->key(Key::R);
    t->step();
    EXPECT_TRUE(t->world().exists(kinds::settings));  // the level was not restarted under the card
    // Escape ends the game even with the card and the dialog both open, while Backspace only
    // closes the card.
    t->key(Key::Escape);
    t->step();
    EXPECT_TRUE(t->world().ended());
}

TEST(SettingsSection, SitsBesideTheGamesOwn188ValuesWhichStillLoadAsBefore) {
    GameOptions options;
    auto t = TestGame::withGameRooms("menu", options);
    Store& s = t->store();
    // chmax runs through 0 to 5 and score through 0 to 4, so neighbouring entries differ and a
    // mixed-up index shows. Chapter 5 gets 5, which the check after clearing relies on.
    for (int n = 1; n <= kChapters; ++n) {
        s.chmax[n] = n % 6;
        for (int m = 1; m <= kLevels; ++m) s.score[n][m] = (n + m) % 5;
    }
    s.laser = "c_blue";
    s.mohawk = s.bfroon = true;
    s.lastchapter = 13;
    s.jumpaim = 0;
    Settings chosen;
    chosen.musicVolume = 30;
    chosen.touchLayout = true;
    chosen.window = WindowPlace{-200, 40, 1024, 768};
    // The settings go into the file first, so saveStore has to keep a section it does not own.
    ASSERT_TRUE(saveSettings(chosen, t->saveDir()));
    ASSERT_TRUE(saveStore(s, t->saveDir()));  // the game's own save, as an older version makes it too

    auto file = sections(readFile(t->saveDir() + kSaveFileName));
    // 30 + 150 + 8 are the 188 values. A missing section reads as an empty map here and fails on
    // its size.
    EXPECT_EQ(file["LevelMax"].size(), 30u);
    EXPECT_EQ(file["LevelScore"].size(), 150u);
    EXPECT_EQ(file["User"].size(), 8u);
    EXPECT_EQ(file["Settings"]["musicVolume"], "30");
    Store back;
    loadStore(back, t->saveDir());
    EXPECT_EQ(back.chmax, s.chmax);
    EXPECT_EQ(back.score, s.score);
    EXPECT_EQ(back.laser, "c_blue");
    EXPECT_TRUE(back.mohawk);
    EXPECT_TRUE(back.bfroon);
    EXPECT_FALSE(back.cfroon);
    EXPECT_EQ(back.lastchapter, 13);
    EXPECT_EQ(back.jumpaim, 0);
    Settings read;
    loadSettings(read, t->saveDir());
    EXPECT_EQ(read, chosen);

    // Clearing the progress keeps the settings; saving them keeps the progress.
    ASSERT_TRUE(clearStore(t->saveDir()));
    ASSERT_TRUE(saveSettings(Settings{}, t->saveDir()));
    loadStore(back, t->saveDir());
    // back still held 5 here from the earlier load, so the 0 must come from the cleared file.
    EXPECT_EQ(back.chmax[5], 0);
    file = sections(readFile(t->saveDir() + kSaveFileName));
    EXPECT_EQ(file["Settings"]["musicVolume"], "100");
    // Clearing leaves all 150 score keys in the file, and saving the settings afterwards does not
    // drop them.
    EXPECT_EQ(file["LevelScore"].size(), 150u);
}

TEST(SettingsSection, BadValuesReadAsTheirDefaults) {
    const char* bad[][2] = {
        {"musicVolume", "101"},     {"musicVolume", "-10"},   {"effectsVolume", "loud"}, {"effectsVolume", ""},
        {"levelMusic", "yes"},      {"fullscreen", "1"},      {"reducedMotion", "TRUE"}, {"touchLayout", "maybe"},
        {"windowWidth", "0"},       {"windowHeight", "99999"}, {"windowX", "1e12"},      {"windowY", "north"},
    };
    for (const auto& [key, value] : bad) {
        char name[] = "/tmp/quillo-settings-XXXXXX";
        // mkdtemp writes the folder's real name over the X's, so name has to be a writable array,
        // filled afresh for each case.
        const std::string dir = std::string(mkdtemp(name)) + "/";
        // The bad line comes last, after a good value for the same key in the musicVolume and
        // window cases. The stream is a temporary, closed at the end of the statement, so the file
        // is complete before loadSettings reads it.
        std::ofstream(dir + kSaveFileName) << "[Settings]\nmusicVolume=50\nwindowX=10\nwindowY=20\nwindowWidth=640\n"
                                              "windowHeight=480\n" << key << "=" << value << "\n";
        Settings s;
        s.musicVolume = 7;  // overwritten by what the file says, or the default
        loadSettings(s, dir);
        const std::string k = key;
        // "musicVolume=50" followed by "musicVolume=101" must give the default 100: the bad value
        // is neither clamped nor passed over for the earlier good one.
        EXPECT_EQ(s.musicVolume, k == "musicVolume" ? 100 : 50) << key << "=" << value;
        EXPECT_EQ(s.effectsVolume, 100);
        EXPECT_TRUE(s.levelMusic);
        EXPECT_FALSE(s.fullscreen || s.reducedMotion || s.touchLayout) << key << "=" << value;
        // One bad window number discards the whole place, even though the other three are good.
        EXPECT_EQ(s.window.has_value(), !k.starts_with("window")) << key << "=" << value;
        std::filesystem::remove_all(dir);
    }
}

TEST(WindowPlace, ARememberedWindowOpensWhereItWasOrBackOnTheFirstDisplay) {
    const std::vector<WindowPlace> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    const std::vector<WindowPlace> one = {{0, 0, 1920, 1080}};
    struct Case {
        const char* what;
        WindowPlace saved;
        std::vector<WindowPlace> displays;
        WindowPlace expected;
    };
    // On a display 1920 wide, a window at x 1860 still shows 60 units and stays, while one at 1890
    // shows 30 and is moved. A moved window is centred on the first display: (1920 - 800) / 2 =
    // 560 and (1080 - 600) / 2 = 240. One too large is cut to the display's size.
    const Case cases[] = {
        {"on the first display", {100, 80, 800, 600}, two, {100, 80, 800, 600}},
        {"on the second display", {2000, 100, 800, 600}, two, {2000, 100, 800, 600}},
        {"mostly off the edge, a grip left", {1860, 500, 800, 600}, one, {1860, 500, 800, 600}},
        {"off the edge but for a sliver", {1890, 500, 800, 600}, one, {560, 240, 800, 600}},
        {"on a display that is gone", {2000, 100, 800, 600}, one, {560, 240, 800, 600}},
        {"far off every display", {-5000, -5000, 800, 600}, two, {560, 240, 800, 600}},
        {"larger than the display", {0, 0, 2500, 1400}, one, {0, 0, 1920, 1080}},
    };
    for (const Case& c : cases) EXPECT_EQ(placeWindow(c.saved, c.displays), c.expected) << c.what;
}

}  // namespace
}  // namespace quillo::test
