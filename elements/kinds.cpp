#include "elements/kinds.hpp"

#include "elements/blocks.hpp"
#include "elements/fall_block.hpp"
#include "elements/touchfall.hpp"

namespace quillo {

void addElementKinds(KindRegistry& kinds) {
    for (Kind (*make)() : {platformKind, steelKind, fallBlockKind, touchfallKind, tntKind}) kinds.add(make());
}

}  // namespace quillo
