/*
 * Builds the table through which a store value is read and set by name. Each entry pairs a name
 * with two plain functions and the chapter and level to hand back to them, so one pair of
 * functions serves a whole array of scores. fields() builds the table once and field() looks names
 * up in an index that points into it. A setter that refuses a value returns false and leaves the
 * store as it was.
 */
#include "state/store.hpp"

#include <cmath>
#include <limits>
#include <unordered_map>

namespace quillo {

const char* osName(OsKind os) {
    switch (os) {
        case OsKind::Windows: return "windows";
        case OsKind::Android: return "android";
        case OsKind::Ios: return "ios";
        case OsKind::Other: return "other";
    }
    // Reached only when `os` holds a number outside the enum, since the switch returns for all
    // four kinds.
    return "other";
}

// Compares against osName itself, so both directions share one spelling. The match is exact:
// "Windows" gives nothing. A new kind must join this list too, or its name will not be found.
std::optional<OsKind> osFromName(const std::string& name) {
    for (OsKind os : {OsKind::Windows, OsKind::Android, OsKind::Ios, OsKind::Other})
        if (name == osName(os)) return os;
    return std::nullopt;
}

namespace {

// A number fits an int value when it lies in the int's range (its fraction is dropped); the test
// comes before the conversion, which would be undefined outside it.
bool fitsInt(const Value& v) {
    // Both bounds lie one past the int's end and are excluded: with a 32-bit int, 2147483647.9
    // passes and becomes 2147483647, while 2147483648 is refused. NaN fails the comparisons and is
    // refused as well.
    return v.type == Value::Type::Number && v.number > std::numeric_limits<int>::min() - 1.0 &&
           v.number < std::numeric_limits<int>::max() + 1.0;
}

// The member is a template argument, not a capture, because only a lambda without captures
// converts to the plain function pointers a Field holds.
template <int Store::*M>
Store::Field number(const char* name) {
    return {name, [](const Store& s, int, int) { return Value::num(s.*M); },
            [](Store& s, int, int, const Value& v) {
                if (!fitsInt(v)) return false;
                s.*M = static_cast<int>(v.number);
                return true;
            }};
}

template <std::string Store::*M>
Store::Field text(const char* name) {
    return {name, [](const Store& s, int, int) { return Value::str(s.*M); },
            [](Store& s, int, int, const Value& v) {
                if (v.type == Value::Type::Text) {
                    s.*M = v.text;
                    return true;
                }
                // Written as a negated "less than" so that NaN, for which the comparison is false,
                // is refused along with the huge numbers.
                if (!(std::abs(v.number) < 9.2e18)) return false;  // beyond a long long
                // The fraction is dropped before the number is spelled out: 3.7 is stored as "3".
                s.*M = std::to_string(static_cast<long long>(v.number));
                return true;
            }};
}

// A switch reads and sets as the text "true" or "false", and takes no other value.
template <bool Store::*M>
Store::Field yesNo(const char* name) {
    return {name, [](const Store& s, int, int) { return Value::str(s.*M ? "true" : "false"); },
            [](Store& s, int, int, const Value& v) {
                if (v.type != Value::Type::Text || (v.text != "true" && v.text != "false")) return false;
                s.*M = v.text == "true";
                return true;
            }};
}

// The order of the pushes is the table's fixed order: 17 single values, 30 chapter values, 150
// scores and 150 jump counts, 347 in all.
std::vector<Store::Field> makeFields() {
    std::vector<Store::Field> f = {
        number<&Store::chapter>("chapter"),
        number<&Store::lvl>("lvl"),
        number<&Store::jumps>("jumps"),
        number<&Store::page>("page"),
        number<&Store::lastchapter>("lastchapter"),
        text<&Store::laser>("laser"),
        yesNo<&Store::destroyerMode>("destroyerMode"),
        yesNo<&Store::manyrockets>("manyrockets"),
        yesNo<&Store::mohawk>("mohawk"),
        yesNo<&Store::bfroon>("bfroon"),
        yesNo<&Store::cfroon>("cfroon"),
        number<&Store::jumpaim>("jumpaim"),
        number<&Store::winsToUnlockNext>("winsToUnlockNext"),
        {"os", [](const Store& s, int, int) { return Value::str(osName(s.os)); },
         [](Store& s, int, int, const Value& v) {
             const auto os = osFromName(v.text);
             if (v.type != Value::Type::Text || !os) return false;
             s.os = *os;
             return true;
         }},
        number<&Store::rockets>("rockets"),
        number<&Store::shootmode>("shootmode"),
        number<&Store::switching>("switching"),
    };
    for (int n = 1; n <= kChapters; ++n)
        f.push_back({"ch" + std::to_string(n) + "max", [](const Store& s, int c, int) { return Value::num(s.chmax[c]); },
                     [](Store& s, int c, int, const Value& v) {
                         if (!fitsInt(v)) return false;
                         s.chmax[c] = static_cast<int>(v.number);
                         return true;
                     },
                     n, 0});
    // The indices travel in the entry: "ch2_3" carries 2 and 3, so its functions reach
    // score[2][3].
    for (int n = 1; n <= kChapters; ++n)
        for (int m = 1; m <= kLevels; ++m)
            f.push_back({"ch" + std::to_string(n) + "_" + std::to_string(m),
                         [](const Store& s, int c, int l) { return Value::num(s.score[c][l]); },
                         [](Store& s, int c, int l, const Value& v) {
                             if (!fitsInt(v)) return false;
                             s.score[c][l] = static_cast<int>(v.number);
                             return true;
                         },
                         n, m});
    for (int n = 1; n <= kChapters; ++n)
        for (int m = 1; m <= kLevels; ++m)
            f.push_back({"ch" + std::to_string(n) + "_" + std::to_string(m) + "jumps",
                         [](const Store& s, int c, int l) { return Value::num(s.bestjumps[c][l]); },
                         [](Store& s, int c, int l, const Value& v) {
                             if (v.type != Value::Type::Number) return false;
                             s.bestjumps[c][l] = static_cast<int>(v.number);
                             return true;
                         },
                         n, m});
    return f;
}

}  // namespace

const std::vector<Store::Field>& Store::fields() {
    // Built at the first call and constant from then on, so pointers to its entries stay good for
    // the rest of the run.
    static const std::vector<Field> all = makeFields();
    return all;
}

const Store::Field* Store::field(const std::string& name) {
    static const std::unordered_map<std::string, const Field*> byName = [] {
        std::unordered_map<std::string, const Field*> m;
        for (const Field& f : fields()) m[f.name] = &f;
        return m;
    }();
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

}  // namespace quillo
