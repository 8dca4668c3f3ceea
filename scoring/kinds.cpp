/*
 * Calls each maker function in the list once and adds the kind it returns to the registry.
 */
#include "scoring/kinds.hpp"

#include "scoring/goal.hpp"
#include "scoring/level_won.hpp"
#include "scoring/rewards.hpp"

namespace quillo {

void addScoringKinds(KindRegistry& kinds) {
    for (Kind (*make)() : {goalKind, goalLastKind, youwinKind, retryKind, advanceKind, restartKind,
                           notificationboxKind})
        kinds.add(make());
}

}  // namespace quillo
