#include "scoring/goal.hpp"

namespace quillo {

Kind goalKind() {
    Kind k("goal");
    k.sprite = "goal_s";
    k.solid = true;
    return k;
}

}  // namespace quillo
