#include "scoring/kinds.hpp"

#include "scoring/goal.hpp"

namespace quillo {

void addScoringKinds(KindRegistry& kinds) {
    for (Kind (*make)() : {goalKind}) kinds.add(make());
}

}  // namespace quillo
