#include "player/kinds.hpp"

#include "player/aim_draw.hpp"
#include "player/followme.hpp"
#include "player/head.hpp"
#include "player/legs.hpp"

namespace quillo {

void addPlayerKinds(KindRegistry& kinds) {
    for (Kind (*make)() : {legsKind, headKind, followmeKind, aimDrawKind}) kinds.add(make());
}

}  // namespace quillo
