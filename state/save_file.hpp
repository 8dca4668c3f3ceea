// The save file "QuilloSaveData.ini": the saved part of the progress store.
#pragma once

#include <string>

namespace quillo {

class Game;
struct Settings;
struct Store;

inline constexpr const char* kSaveFileName = "QuilloSaveData.ini";

// Writes all 188 saved values: "LevelMax", then "LevelScore", then "User". Sections and keys
// the game does not know are kept. The file is replaced whole or not at all: a failed save
// leaves the old file as it was, says so in one line on stderr, and the game goes on.
void saveGame(Game& game);
// Reads every saved value ("User", then "LevelMax", then "LevelScore"); a missing file or key
// gives the default, as does a number key that holds no number.
void loadGame(Game& game);
// Writes the values of a fresh start ("User", "LevelMax", "LevelScore"); memory is left alone.
void clearSave(Game& game);
// Every chapter complete and every level at `medal`, then saved. No screen calls it.
void showMeTheMoney(Game& game, int medal);

// The same on the text of a file: the saved values read from it, and the text that holds the
// store's saved values with everything else `old` holds kept.
void loadText(Store& store, const std::string& text);
std::string saveText(const Store& store, const std::string& old);

// The same on a store and a folder, for tests and tools. A file over 1 MB, or one that is not a
// regular file, is refused in one line on stderr and counts as absent.
bool saveStore(const Store& store, const std::string& saveDir);
void loadStore(Store& store, const std::string& saveDir);
bool clearStore(const std::string& saveDir);

// The section "Settings", read and written apart from the progress, with the same whole-file
// replacement. A value that is missing or out of its range reads as its default.
void loadSettings(Settings& settings, const std::string& saveDir);
bool saveSettings(const Settings& settings, const std::string& saveDir);

}  // namespace quillo
