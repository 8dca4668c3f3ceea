// Medals from jump counts, by each level's own thresholds, and the stored results.
#pragma once

namespace quillo {

struct Store;

enum Medal { kNoMedal = 0, kBronze = 1, kSilver = 2, kGold = 3, kPlatinum = 4 };

struct Thresholds {
    int silver, gold, platinum;  // the most jumps that still earn that medal
};

// The thresholds of (chapter 1-30, level 1-5); nullptr outside the table.
const Thresholds* thresholds(int chapter, int level);
// The medal of a run of `jumps` counted jumps; 0 outside the table.
int medalFor(int chapter, int level, int jumps);

// The medal of the run that just ended; raises the chapter's highest level won.
int checkScore(Store& s);
// Keeps the best medal and the fewest jumps of the level and steps `lvl` on; always ends with
// `jumps` at 0.
void saveScore(Store& s);
// The stored medal of a level; 0 outside the table.
int getScore(const Store& s, int chapter, int level);

}  // namespace quillo
