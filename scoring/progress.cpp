#include "scoring/progress.hpp"

#include <algorithm>
#include <limits>

#include "state/store.hpp"

namespace quillo {

int groupWins(const Store& s, int first) {
    // Values read from an edited file may be any int: added in 64 bits, the sum saturates, so a
    // comparison with any int threshold holds as for the true sum.
    const long long sum = static_cast<long long>(s.chmax[first]) + s.chmax[first + 1] + s.chmax[first + 2];
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int isChapterUnlocked(const Store& s, int chapter) {
    if (chapter >= 1 && chapter <= 3) return 1;
    if (chapter < 4 || chapter > kChapters) return 0;
    // Only the group just before counts, not the ones before it.
    const int group = (chapter - 1) / 3;
    return groupWins(s, 3 * (group - 1) + 1) >= s.winsToUnlockNext ? 1 : 0;
}

int achievedScore(const Store& s, int medal) {
    for (int n = 1; n <= 28; ++n)
        for (int m = 1; m <= kLevels; ++m)
            if (s.score[n][m] < medal) return 0;
    return 1;
}

long long scoreSum(const Store& s) {
    long long sum = 0;  // medals read from an edited file may be any size
    for (int n = 1; n <= kChapters; ++n)
        for (int m = 1; m <= kLevels; ++m) sum += s.score[n][m];
    return sum;
}

}  // namespace quillo
