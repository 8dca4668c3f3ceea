/*
 * Holds the table of level rooms and answers from it in two ways. levelRoom looks up one slot by
 * chapter and level, while levelRooms walks the whole table and leaves out the empty slots.
 * Game::start searches with the first to find the chapter and level of a chosen start room, and
 * loadGameRooms registers the levels in the order the second gives.
 */
#include "state/catalogue.hpp"

#include "state/store.hpp"

namespace quillo {
namespace {

// An empty name is a slot without a level.
const char* const kRooms[kChapters][kLevels] = {
    {"lvl1", "thingsjump", "dbljump", "oneplatform", "twoplatform"},
    {"forwardbackeasy", "forwardback", "things_that_shoot", "nofallplatform", "shootbuilding"},
    {"shootbuildingoneptfive", "shtbuildingtwo", "upbckfrth", "steelsteps", "things_that_go_boom"},
    {"killwall", "twowalls", "what_goes_up", "steelbldng", "shootTesting"},
    {"chain", "platsi", "platsii", "paris", "buildbridge"},
    {"Ts", "pokey", "killpokey", "KillManyPokey", "AvoidPokey"},
    {"Boucei", "bounceUP1", "mixitup", "boucetrack", "killbouncebuilding"},
    {"bncclimb", "pillars", "wiseman", "stacked", "ontheleft"},
    {"firetunnel", "ihateme", "lifeinsurance", "bullseye", "donthateme"},
    {"zigzag", "odetopyramid", "stairs", "ithatemetoo", "besmart"},
    {"whatsthat", "lefttoo", "bothbots", "robotchain", "robotfriend"},
    {"avoid", "doublehunt", "finallyhelp", "noshotsplease", "bouncetokill"},
    {"theyfall", "yestheydo", "killerbridge", "thinkthink", "upandover"},
    {"killtherobot", "hurryup", "thinktwo", "itsalltiming", "killsave"},
    {"gettingtricky", "thatwasweird", "nicelevelbrom", "easierthanthree", "easiestofbunch"},
    {"bouncethat", "upturnup", "fivefallingstairs", "looksfamiliar", "robotsonbottom"},
    {"hellolava", "morelava", "evenmore", "lavahard", "lavanspikesrus"},
    {"lavainteractions", "waitforit", "lavaandbots", "tothetopnow", "crazyevents"},
    {"thedeadzone", "dztwo", "dzthree", "dzfour", "dzfive"},
    {"zzz1", "zzz2", "zzz3", "zzz4", "zzz5"},
    {"zzz21_1", "zzz21_2", "zzz21_3", "zzz21_4", "zzz21_5"},
    {"zzz22_1", "zzz22_2", "zzz22_3", "zzz22_4", "zzz22_5"},
    {"zzz23_1", "zzz23_2", "zzz23_3", "zzz23_4", "zzz23_5"},
    {"zzz24_1", "zzz24_2", "zzz24_3", "zzz24_4", "zzz24_5"},
    {"zzz25_1", "zzz25_2", "zzz25_3", "zzz25_4", "zzz25_5"},
    {"zzz26_1", "zzz26_2", "zzz26_3", "zzz26_4", "zzz26_5"},
    {"zzz27_1", "zzz27_2", "zzz27_3", "zzz27_4", "zzz27_5"},
    {"zzz28_1", "zzz28_2", "zzz28_3", "zzz28_4", "zzz28_5"},
    {"", "", "", "", ""},
    {"zzz30_1", "", "", "", ""},
};

}  // namespace

std::string levelRoom(int chapter, int level) {
    // Both numbers count from 1, so one out of range has to be turned away before the subtraction
    // below indexes the table.
    if (chapter < 1 || chapter > kChapters || level < 1 || level > kLevels) return {};
    // Chapter 30, level 1 reads kRooms[29][0], "zzz30_1"; level 2 of that chapter gives an empty
    // string, the same answer as a number out of range.
    return kRooms[chapter - 1][level - 1];
}

std::vector<std::string> levelRooms() {
    std::vector<std::string> rooms;
    // Chapters 1 to 28 are full, 29 adds nothing and 30 adds one name: 28 * 5 + 1 = 141 rooms.
    for (const auto& chapter : kRooms)
        for (const char* room : chapter)
            if (*room) rooms.push_back(room);
    return rooms;
}

}  // namespace quillo
