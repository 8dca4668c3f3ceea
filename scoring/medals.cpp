/*
 * Rates runs by their jump count and keeps the best results in the store. A win goes through two
 * steps: checkScore rates the run and raises the chapter's highest level, leaving jumps and level
 * alone, and saveScore later rates the same run again, stores it and moves on to the next level.
 * Chapters and levels count from 1, and numbers outside the table give no medal and store no
 * result.
 */
#include "scoring/medals.hpp"

#include "state/store.hpp"

namespace quillo {
namespace {

// Silver / gold / platinum limits, chapter by chapter, levels 1 to 5.
constexpr Thresholds kTable[kChapters][kLevels] = {
    {{3, 2, 1}, {3, 2, 1}, {3, 2, 1}, {5, 4, 2}, {5, 4, 3}},
    {{7, 6, 4}, {6, 5, 3}, {6, 5, 2}, {6, 5, 2}, {6, 5, 2}},
    {{6, 4, 3}, {6, 4, 3}, {7, 5, 4}, {8, 7, 5}, {7, 5, 3}},
    {{5, 3, 1}, {6, 5, 3}, {7, 6, 1}, {13, 9, 7}, {7, 5, 3}},
    {{5, 3, 2}, {9, 7, 5}, {9, 7, 5}, {9, 6, 4}, {7, 5, 3}},
    {{7, 5, 3}, {6, 4, 2}, {6, 4, 2}, {6, 4, 2}, {9, 6, 4}},
    {{6, 4, 2}, {7, 5, 3}, {7, 5, 3}, {6, 4, 2}, {9, 7, 5}},
    {{8, 6, 4}, {8, 6, 4}, {6, 5, 1}, {8, 6, 4}, {6, 4, 2}},
    {{8, 6, 4}, {8, 6, 4}, {11, 9, 7}, {10, 8, 6}, {9, 7, 5}},
    {{6, 5, 4}, {6, 5, 3}, {7, 6, 5}, {10, 9, 8}, {8, 6, 4}},
    {{6, 5, 3}, {6, 5, 3}, {7, 6, 4}, {6, 5, 3}, {9, 6, 4}},
    {{10, 8, 6}, {9, 7, 5}, {8, 6, 4}, {12, 10, 8}, {7, 5, 3}},
    {{9, 7, 5}, {6, 5, 4}, {6, 4, 3}, {6, 4, 3}, {9, 7, 5}},
    {{6, 5, 4}, {9, 7, 5}, {6, 4, 3}, {7, 5, 4}, {50, 40, 30}},
    {{6, 4, 3}, {9, 7, 6}, {10, 9, 7}, {5, 4, 3}, {5, 4, 3}},
    {{12, 10, 8}, {14, 12, 10}, {11, 9, 7}, {5, 4, 3}, {5, 4, 3}},
    {{8, 6, 4}, {6, 4, 3}, {6, 4, 3}, {10, 8, 6}, {11, 9, 7}},
    {{5, 4, 3}, {7, 5, 3}, {9, 7, 5}, {11, 9, 7}, {8, 6, 4}},
    {{8, 7, 6}, {8, 7, 6}, {8, 7, 6}, {8, 7, 6}, {8, 7, 6}},
    {{8, 7, 6}, {8, 6, 4}, {11, 9, 7}, {11, 10, 8}, {11, 9, 7}},
    {{10, 9, 8}, {8, 6, 4}, {10, 9, 8}, {10, 9, 7}, {9, 7, 5}},
    {{12, 10, 8}, {9, 7, 5}, {8, 6, 4}, {8, 6, 4}, {9, 7, 5}},
    {{8, 7, 5}, {12, 10, 8}, {12, 10, 9}, {8, 6, 4}, {8, 7, 5}},
    {{6, 5, 4}, {6, 5, 4}, {9, 8, 6}, {6, 5, 3}, {10, 9, 7}},
    {{8, 6, 4}, {17, 15, 13}, {11, 9, 7}, {6, 5, 3}, {3, 2, 1}},
    {{6, 5, 4}, {7, 6, 5}, {6, 5, 4}, {6, 5, 4}, {7, 6, 5}},
    {{5, 4, 3}, {14, 13, 12}, {6, 5, 4}, {11, 10, 9}, {7, 6, 5}},
    {{7, 6, 5}, {7, 6, 5}, {5, 4, 3}, {6, 5, 4}, {6, 5, 4}},
    {{8, 7, 6}, {8, 6, 4}, {11, 9, 7}, {11, 10, 8}, {11, 9, 7}},
    {{8, 7, 6}, {8, 6, 4}, {11, 9, 7}, {11, 10, 8}, {11, 9, 7}},
};

bool inTable(int chapter, int level) { return chapter >= 1 && chapter <= kChapters && level >= 1 && level <= kLevels; }

}  // namespace

const Thresholds* thresholds(int chapter, int level) {
    // The table counts from 0, so chapter 1, level 1 is its entry [0][0]. The pointer leads into
    // constant data and stays valid.
    return inTable(chapter, level) ? &kTable[chapter - 1][level - 1] : nullptr;
}

int medalFor(int chapter, int level, int jumps) {
    const Thresholds* t = thresholds(chapter, level);
    if (!t) return kNoMedal;
    // The strictest limit is tried first, since a run that meets it meets the others too. With
    // limits 5, 4 and 2, 2 jumps give platinum, 3 or 4 gold, 5 silver and 6 bronze.
    if (jumps <= t->platinum) return kPlatinum;
    if (jumps <= t->gold) return kGold;
    if (jumps <= t->silver) return kSilver;
    return kBronze;
}

int checkScore(Store& s) {
    if (!inTable(s.chapter, s.lvl)) return kNoMedal;
    const int medal = medalFor(s.chapter, s.lvl, s.jumps);
    // Only ever raised, so winning an earlier level again takes no progress away.
    if (s.lvl > s.chmax[s.chapter]) s.chmax[s.chapter] = s.lvl;
    return medal;
}

// Call this once for a win: a second call would rate the following level with 0 jumps and store
// platinum for it.
void saveScore(Store& s) {
    if (inTable(s.chapter, s.lvl)) {
        const int medal = medalFor(s.chapter, s.lvl, s.jumps);
        if (medal > s.score[s.chapter][s.lvl]) s.score[s.chapter][s.lvl] = medal;
        int& best = s.bestjumps[s.chapter][s.lvl];
        // A negative value means that no run is stored yet, so the first one is taken whatever its
        // count.
        if (best < 0 || s.jumps < best) best = s.jumps;
        // After level 5 this gives 6, which is outside the table; moving to another chapter is
        // left to the caller.
        s.lvl += 1;
    }
    s.jumps = 0;
}

int getScore(const Store& s, int chapter, int level) { return inTable(chapter, level) ? s.score[chapter][level] : 0; }

}  // namespace quillo
