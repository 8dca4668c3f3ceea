// Rewards and their announcement: the snapshot a level's goal takes when the level starts, the
// comparison when it is left with Next, and the fading banner that shows what was won.
#pragma once

#include <string>

#include "engine/entity.hpp"
#include "engine/kind.hpp"

namespace quillo {

class Game;

// Held by the goal for the life of its room.
struct RewardSnapshot : KindVars {
    int oldch1max = 0, oldch2max = 0, oldch4max = 0, oldch7max = 0, oldch10max = 0, oldch14max = 0, oldch17max = 0,
        oldch20max = 0;
    int old123max = 0, old456max = 0, old789max = 0, old012max = 0, old345max = 0, old678max = 0, old901max = 0,
        old234max = 0, old567max = 0;
    int oldGold = 0, oldPlat = 0;
};
VarTable rewardSnapshotFields();

void setOldVars(Game& g, RewardSnapshot& goal);
void checkRewards(Game& g, const RewardSnapshot& goal);

// The banner `notificationbox`, one for the whole game.
struct BannerVars : KindVars {
    std::string message = ".";
    int note = 0;
    int life = 0;
    int totallife = 240;
};
Kind notificationboxKind();
// Sets the banner's message and has it show from the next frame.
void armBanner(Game& g, const std::string& message);

}  // namespace quillo
