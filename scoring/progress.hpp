// Chapters open in groups of three; totals over the stored medals.
#pragma once

namespace quillo {

struct Store;

// 1 when the chapter is open: chapters 1 to 3 always, the others once the group before
// theirs has `winsToUnlockNext` wins; 0 for any other number.
int isChapterUnlocked(const Store& s, int chapter);
// 1 when every level of chapters 1 to 28 has at least that medal.
int achievedScore(const Store& s, int medal);
// The sum of all 150 stored medals.
long long scoreSum(const Store& s);

// The chapters' highest levels won, added over the group of three chapters starting at `first`;
// a sum beyond the range of int is held at its bound.
int groupWins(const Store& s, int first);

}  // namespace quillo
