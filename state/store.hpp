// The progress store: the global values every room and entity reads and writes by name.
#pragma once

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/value.hpp"

namespace quillo {

enum class OsKind { Windows, Android, Ios, Other };

const char* osName(OsKind os);                      // "windows", "android", "ios", "other"
std::optional<OsKind> osFromName(const std::string& name);

inline constexpr int kChapters = 30;

// Adds `by` to a store value, holding it at the int's end: values read from a file or set by a
// script may be any int, and the step must not overflow.
inline void addHeld(int& value, int by) {
    value = static_cast<int>(std::clamp<long long>(static_cast<long long>(value) + by, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}
inline constexpr int kLevels = 5;

struct Store {
    int chapter = 0;
    int lvl = 0;
    int jumps = 0;
    int page = 1;
    int lastchapter = 1;
    std::string laser = "c_lime";
    // The reward switches; the save file and the dump spell them "true" and "false".
    bool destroyerMode = false;
    bool manyrockets = false;
    bool mohawk = false;
    bool bfroon = false;
    bool cfroon = false;
    int jumpaim = 1;
    int winsToUnlockNext = 15;
    OsKind os = OsKind::Other;
    int rockets = 0;
    int shootmode = 0;
    int switching = 0;
    // chmax[N] is chNmax and score[N][M] is chN_M; index 0 is unused, so the names read as written.
    std::array<int, kChapters + 1> chmax{};
    std::array<std::array<int, kLevels + 1>, kChapters + 1> score{};
    // bestjumps[N][M] is chN_Mjumps: the fewest counted jumps of a stored win, -1 before the first.
    std::array<std::array<int, kLevels + 1>, kChapters + 1> bestjumps = noBestJumps();

    static constexpr std::array<std::array<int, kLevels + 1>, kChapters + 1> noBestJumps() {
        std::array<std::array<int, kLevels + 1>, kChapters + 1> none{};
        for (auto& chapter : none) chapter.fill(-1);
        return none;
    }

    // Every value by its exact name, in a fixed order: the single values, then ch1max…ch30max,
    // then ch1_1…ch30_5, then ch1_1jumps…ch30_5jumps.
    struct Field {
        std::string name;
        Value (*get)(const Store&, int, int);
        // Returns false when the value does not fit the field (a text for a number, an unknown os).
        bool (*set)(Store&, int, int, const Value&);
        int chapter = 0, level = 0;
    };
    static const std::vector<Field>& fields();
    static const Field* field(const std::string& name);
};

}  // namespace quillo
