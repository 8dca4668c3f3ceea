// The save file: the round trip, the order of a new file, the INI forms other tools write,
// values that are not numbers, keys the game does not know, clearing, and failed saves.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/dump.hpp"
#include "menus/chapter_list.hpp"
#include "scoring/progress.hpp"
#include "state/save_file.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {

namespace fs = std::filesystem;

// Checks the save file end to end: a Store is written with saveStore, or file text is placed by
// hand, then loadStore reads it back and the fields are compared. Tests that touch the disk own a
// Folder, a uniquely named directory that is deleted with its contents when the test ends, so no
// test sees another's file. played() supplies progress that differs from a fresh Store, which
// makes a lost or reset value visible. Later tests point GameOptions::saveDir at the same kind of
// folder, so that a running game loads and writes the file itself.
struct Folder {
    Folder() {
        // mkdtemp overwrites the six X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/quillo-save-XXXXXX";
        // The trailing slash is part of the path: file() appends the file name directly, and the
        // save functions are given this same string.
        path = std::string(mkdtemp(name)) + "/";
    }
    ~Folder() { fs::remove_all(path); }
    std::string file() const { return path + kSaveFileName; }
    std::string read() const {
        std::ifstream in(file());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string path;
};

// Touches both ends of the tables (chapter 1 level 1, chapter 30 level 5), and the other values
// set differ from the defaults, such as lastchapter 7 against 1 and jumpaim 0 against 1.
// manyrockets, mohawk and bestjumps are left as a fresh Store has them.
Store played() {
    Store s;
    s.chmax[1] = 5;
    s.chmax[17] = 3;
    s.score[1][1] = 4;
    s.score[30][5] = 2;
    s.laser = "c_purple";
    s.destroyerMode = true;
    s.cfroon = true;
    s.lastchapter = 7;
    s.jumpaim = 0;
    return s;
}

TEST(SaveFile, WhatIsSavedComesBack) {
    Folder f;
    const Store s = played();
    ASSERT_TRUE(saveStore(s, f.path));
    Store back;
    back.chapter = 3;  // not saved: stays as it is
    loadStore(back, f.path);
    EXPECT_EQ(back.chmax, s.chmax);
    EXPECT_EQ(back.score, s.score);
    EXPECT_EQ(back.laser, "c_purple");
    EXPECT_TRUE(back.destroyerMode);
    // played() never turns this switch on, so it shows that a neighbouring switch's value does not
    // leak into it.
    EXPECT_FALSE(back.manyrockets);
    EXPECT_TRUE(back.cfroon);
    EXPECT_EQ(back.lastchapter, 7);
    EXPECT_EQ(back.jumpaim, 0);
    EXPECT_EQ(back.chapter, 3);
}

TEST(SaveFile, ANewFileHolds188KeysInTheirOrder) {
    Folder f;
    ASSERT_TRUE(saveStore(played(), f.path));
    std::istringstream lines(f.read());
    std::vector<std::string> sections, keys;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        if (line[0] == '[') sections.push_back(line);
        else keys.push_back(line.substr(0, line.find('=')));
    }
    // There is no [LevelJumps] section here because played() records no best jumps.
    EXPECT_EQ(sections, (std::vector<std::string>{"[LevelMax]", "[LevelScore]", "[User]"}));
    // 30 chapter maxima, 30 x 5 = 150 level scores and 8 user values make 188.
    ASSERT_EQ(keys.size(), 188u);
    EXPECT_EQ(keys[0], "ch1max");
    EXPECT_EQ(keys[29], "ch30max");
    EXPECT_EQ(keys[30], "ch1_1");
    EXPECT_EQ(keys[31], "ch1_2");
    // The scores start at index 30 with five to a chapter, so chapter 30 level 5 is at 30 + 29 x 5
    // + 4 = 179.
    EXPECT_EQ(keys[179], "ch30_5");
    EXPECT_EQ(std::vector<std::string>(keys.begin() + 180, keys.end()),
              (std::vector<std::string>{"laser", "destroyerMode", "manyrockets", "mohawk", "bfroon", "cfroon",
                                        "lastchapter", "jumpaim"}));
}

TEST(SaveFile, ReadsTheFormsOtherToolsWrite) {
    for (const char* form : {"crlf.ini", "bom.ini", "spaces.ini", "quoted.ini", "fraction.ini", "comments.ini"}) {
        // A new folder for each form: copy_file throws when the target already exists.
        Folder f;
        fs::copy_file(fixture(std::string("ini/") + form), f.file());
        Store s;
        loadStore(s, f.path);
        EXPECT_EQ(s.chmax[1], 5) << form;
        EXPECT_EQ(s.score[1][1], 3) << form;
        EXPECT_EQ(s.laser, "c_red") << form;
        EXPECT_EQ(s.lastchapter, 2) << form;
        EXPECT_EQ(s.jumpaim, 0) << form;
        EXPECT_EQ(s.chmax[2], 0) << form << ": a missing key reads as its default";
    }
}

TEST(SaveFile, AFileWithOnlyTheUserSectionGivesNoProgress) {
    Folder f;
    fs::copy_file(fixture("ini/user_only.ini"), f.file());
    // Loading over existing progress proves that keys absent from the file are reset to their
    // defaults, not left at what memory held.
    Store s = played();
    loadStore(s, f.path);
    EXPECT_EQ(s.laser, "c_red");
    EXPECT_TRUE(s.destroyerMode);
    EXPECT_TRUE(s.mohawk);
    EXPECT_EQ(s.lastchapter, 2);
    for (int n = 1; n <= 30; ++n) {
        EXPECT_EQ(s.chmax[n], 0);
        for (int m = 1; m <= 5; ++m) EXPECT_EQ(s.score[n][m], 0);
    }
}

TEST(SaveFile, ANumberKeyWithoutANumberReadsAsItsDefault) {
    Folder f;
    fs::copy_file(fixture("ini/not_numbers.ini"), f.file());
    Store s;
    loadStore(s, f.path);
    for (int n : {1, 2, 3, 4}) EXPECT_EQ(s.chmax[n], 0) << "ch" << n << "max";
    EXPECT_EQ(s.score[1][1], 0);
    EXPECT_EQ(s.score[1][2], 0) << "too large for any counter";
    // The fallback is the key's own default, which is 1 here and not 0.
    EXPECT_EQ(s.lastchapter, 1);
    EXPECT_EQ(s.laser, "c_nothing") << "texts are taken as read";
}

TEST(SaveFile, ASwitchIsOnOnlyWhenItReadsTrueAndIsSavedAsTrueOrFalse) {
    struct Case {
        const char* text;
        bool on;
    };
    for (const Case& c : {Case{"true", true}, Case{"false", false}, Case{"yes", false}, Case{"True", false}, Case{"1", false},
                          Case{"", false}}) {
        Store s;
        // Starting from the opposite value means the load has to write the switch in both
        // directions. For "yes" mohawk starts true and must end false.
        s.mohawk = !c.on;
        loadText(s, std::string("[User]\nmohawk=") + c.text + "\n");
        EXPECT_EQ(s.mohawk, c.on) << c.text;
        // saveText gets an empty previous text, so the line found comes from the Store alone. A
        // value read as "yes" therefore goes back out as false.
        EXPECT_NE(saveText(s, "").find(c.on ? "mohawk=true\n" : "mohawk=false\n"), std::string::npos) << c.text;
    }
}

TEST(SaveFile, KeysAndSectionsItDoesNotKnowSurviveASave) {
    Folder f;
    {
        std::ofstream out(f.file());
        out << "[User]\nlaser=c_red\nvolume=7\n[Future]\nhats=many\n";
    }
    ASSERT_TRUE(saveStore(played(), f.path));
    const std::string text = f.read();
    EXPECT_NE(text.find("volume=7"), std::string::npos);
    EXPECT_NE(text.find("[Future]\nhats=many"), std::string::npos);
    // Known keys are still updated: the c_red already in the file gives way to the Store's value.
    EXPECT_NE(text.find("laser=c_purple"), std::string::npos);
}

TEST(SaveFile, ClearingWritesAFreshStartAndLeavesMemoryAlone) {
    Folder f;
    Store s = played();
    ASSERT_TRUE(saveStore(s, f.path));
    // clearStore is given only the folder, so a Store in memory keeps its progress until it is
    // loaded again.
    ASSERT_TRUE(clearStore(f.path));
    EXPECT_EQ(s.chmax[1], 5);
    // Loaded over played() so that every default checked below has to replace a different value or
    // table.
    Store back = played();
    loadStore(back, f.path);
    EXPECT_EQ(back.chmax, Store{}.chmax);
    EXPECT_EQ(back.score, Store{}.score);
    EXPECT_EQ(back.laser, "c_lime");
    EXPECT_FALSE(back.destroyerMode);
    EXPECT_EQ(back.lastchapter, 1);
    EXPECT_EQ(back.jumpaim, 1);
    size_t keys = 0;
    std::istringstream lines(f.read());
    // The comparison adds 1 for a line holding '=' and 0 otherwise. A cleared file still lists all
    // 188 keys, with default values.
    for (std::string line; std::getline(lines, line);) keys += line.find('=') != std::string::npos;
    EXPECT_EQ(keys, 188u);
}

// The best jumps of won levels live in a section of their own: an older file without it loads as
// before, a level never won writes no key, and clearing progress clears them too.
TEST(SaveFile, TheBestJumpsHaveTheirOwnSection) {
    Folder f;
    Store s = played();
    s.bestjumps[1][1] = 2;
    // Zero jumps is a real result and must be written. A level without a win holds -1 instead, and
    // that is what leaves its key out.
    s.bestjumps[3][4] = 0;
    ASSERT_TRUE(saveStore(s, f.path));
    const std::string text = f.read();
    EXPECT_NE(text.find("[LevelJumps]\nch1_1jumps=2\nch3_4jumps=0\n"), std::string::npos) << text.substr(text.find("[User]"));
    EXPECT_EQ(text.find("ch1_2jumps"), std::string::npos);
    Store back;
    loadStore(back, f.path);
    EXPECT_EQ(back.bestjumps, s.bestjumps);
    // This copy starts with best jumps recorded, so the file without the section has to reset
    // them.
    Store old = s;
    {
        std::ofstream out(f.file());
        out << "[LevelScore]\nch1_1=3\n";
    }
    loadStore(old, f.path);
    EXPECT_EQ(old.bestjumps, Store::noBestJumps());
    EXPECT_EQ(old.score[1][1], 3);
    // The hand-written file above replaced the earlier one, so the section must be put back on
    // disk before clearing can be seen to remove it.
    ASSERT_TRUE(saveStore(s, f.path));
    ASSERT_TRUE(clearStore(f.path));
    EXPECT_EQ(f.read().find("LevelJumps"), std::string::npos);
}

// The new file cannot be written (its temporary name is taken by a folder, which stops root too):
// the old file stays whole and the game goes on.
TEST(SaveFile, AFailedSaveLeavesTheOldFileAsItWas) {
    Folder f;
    ASSERT_TRUE(saveStore(played(), f.path));
    const std::string before = f.read();
    // The save goes to this temporary name first, so a folder in its place makes the save fail
    // before the real file is touched.
    fs::create_directory(f.file() + ".new");
    // A folder with something in it cannot be removed by a plain rmdir or replaced by a rename.
    fs::create_directory(f.file() + ".new/keep");
    Store other;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(saveStore(other, f.path));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(f.read(), before);
    // One newline means that the failure is told in exactly one line.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("could not be saved"), std::string::npos);
    Store back;
    loadStore(back, f.path);
    EXPECT_EQ(back.chmax[1], 5);
}

TEST(SaveFile, TheGameStartsFromWhatWasSaved) {
    Folder f;
    ASSERT_TRUE(saveStore(played(), f.path));
    GameOptions options;
    options.saveDir = f.path;
    TestGame t({room("r", {})}, options);
    EXPECT_EQ(t.store().lastchapter, 7);
    EXPECT_EQ(t.store().score[1][1], 4);
    EXPECT_EQ(t.store().laser, "c_purple");
    // Fills every field checked below with values played() did not have, and the change is on disk
    // without a separate save call here.
    showMeTheMoney(t.game(), 3);
    Store back;
    loadStore(back, f.path);
    EXPECT_EQ(back.chmax[30], 5);
    EXPECT_EQ(back.score[29][4], 3);
}

// Opened as binary so that stray bytes arrive unchanged. The path climbs out of the fixtures
// folder to the fuzzers' saved inputs.
std::string regression(const std::string& name) {
    std::ifstream in(std::string(QUILLO_TEST_FIXTURES) + "/../fuzz/regressions/saves/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Values are taken as read, whatever their size; the screens that add or step them do so without
// overflowing.
TEST(SaveFile, ValuesOfAnySizeAreKeptAndTheScreensHandleThem) {
    Folder f;
    // Both inputs go into one file, one after the other. The unnamed stream is destroyed at the
    // end of the statement, so the file is complete before it is loaded.
    std::ofstream(f.file()) << regression("unlock_sum_beyond_int.ini") << regression("lastchapter_int_max.ini");
    Store s;
    loadStore(s, f.path);
    EXPECT_EQ(s.chmax[1], INT_MAX);
    EXPECT_EQ(s.lastchapter, INT_MAX);
    EXPECT_EQ(groupWins(s, 1), INT_MAX) << "the sum is held at the bound";
    EXPECT_EQ(isChapterUnlocked(s, 4), 1);
    // The same bound at the low end: three INT_MIN values hold at INT_MIN, far below the 15 wins
    // that open chapter 4. Only this Store changes; the file still has the large values for the
    // game below.
    s.chmax[1] = s.chmax[2] = s.chmax[3] = INT_MIN;
    EXPECT_EQ(groupWins(s, 1), INT_MIN);
    EXPECT_EQ(isChapterUnlocked(s, 4), 0);

    GameOptions options;
    options.saveDir = f.path;
    auto t = TestGame::withGameRooms("normalmode", options);
    t->step(2);
    EXPECT_EQ(t->store().chapter, INT_MAX);
    t->click(558, 87);  // the right arrow, at the int's end
    EXPECT_EQ(t->store().chapter, INT_MAX);
    Store saved;
    loadStore(saved, f.path);
    EXPECT_EQ(saved.lastchapter, INT_MAX);
    EXPECT_EQ(saved.chmax[2], INT_MAX);
    t->world().gotoRoom("chapterlist");
    t->world().applyRoomChange();
    t->step();
    // Chapter 4 depends on the wins of chapters 1 to 3, whose sum is held at INT_MAX, so the row
    // shows it as open.
    EXPECT_EQ(t->one("ch4_levels").vars(KindNameOf<ChapterRowVars>("ch4_levels")).unlocked, 1);
}

// Texts are bytes: kept through a save as they were, and a dump writes them as valid JSON.
TEST(SaveFile, TextsThatAreNotUtf8AreKeptAndDumped) {
    Folder f;
    std::ofstream(f.file()) << regression("laser_not_utf8.ini");
    GameOptions options;
    options.saveDir = f.path;
    TestGame t({room("r", {})}, options);
    EXPECT_EQ(t.store().laser, "c_\xff\xfelime");
    saveGame(t.game());
    Store back;
    loadStore(back, f.path);
    EXPECT_EQ(back.laser, "c_\xff\xfelime");
    // The parser throws on invalid UTF-8, so getting past this line already shows that the dump is
    // well formed.
    const nlohmann::json dump = nlohmann::json::parse(dumpState(t.game(), false));
    EXPECT_EQ(dump["globals"]["laser"], "c_\xef\xbf\xbd\xef\xbf\xbdlime") << "each stray byte is U+FFFD";
}

TEST(SaveFile, AnOpenSectionHeaderIsClosedOnceAndTheFileKeepsItsSize) {
    Folder f;
    std::ofstream(f.file()) << regression("unclosed_header.ini");
    Store s;
    loadStore(s, f.path);
    EXPECT_EQ(s.laser, "c_red");
    ASSERT_TRUE(saveStore(s, f.path));
    const std::string once = f.read();
    EXPECT_NE(once.find("[a]\nb=1\n"), std::string::npos) << once;
    // If each save closed the header anew, the file would grow. Three more saves must reproduce
    // the first one byte for byte.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(saveStore(s, f.path));
    EXPECT_EQ(f.read(), once);
}

// What is not the game's own small file is refused in one line and counts as absent.
TEST(SaveFile, AFileOver1MBOrNotARegularFileIsNotRead) {
    Folder f;
    Store fresh;
    Store s = played();
    {
        std::ofstream out(f.file());
        // 1 << 20 is 1,048,576 semicolons, so the lines before them push the file over the limit.
        // The setting comes first, so even a partial read would show up as lastchapter 9.
        out << "[User]\nlastchapter=9\n" << std::string(1 << 20, ';') << '\n';
    }
    testing::internal::CaptureStderr();
    loadStore(s, f.path);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("is over 1 MB; it is not read"), std::string::npos);
    // The default, neither the file's 9 nor the 7 that played() put in memory.
    EXPECT_EQ(s.lastchapter, 1);

    fs::remove(f.file());
    // /dev/zero never reaches an end, so reading through the link would not finish.
    fs::create_symlink("/dev/zero", f.file());
    s = played();
    testing::internal::CaptureStderr();
    loadStore(s, f.path);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("is not a regular file"), std::string::npos);
    EXPECT_EQ(s.chmax, fresh.chmax);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(saveStore(played(), f.path)) << "the save replaces the link";
    testing::internal::GetCapturedStderr();
    // symlink_status looks at the name itself without following a link, so a surviving link would
    // fail here.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f.file())));

    // mkfifo fails if the name is taken, so the file just saved has to go first.
    fs::remove(f.file());
    ASSERT_EQ(mkfifo(f.file().c_str(), 0600), 0);
    testing::internal::CaptureStderr();
    loadStore(s, f.path);  // a pipe with no writer would block a plain read
    EXPECT_NE(testing::internal::GetCapturedStderr().find("is not a regular file"), std::string::npos);
}

}  // namespace
}  // namespace quillo::test
