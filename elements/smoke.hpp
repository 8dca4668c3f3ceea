// Smoke and short-lived effects: `newSmoke` (the trail of rockets and rocks), the rising puffs
// `smokeup` and `bigsmokeup`, `smokeSpawner` (a source of rising puffs) and `columnBOOM`.
// None of them has a shape: nothing meets smoke.
#pragma once

#include "engine/kind.hpp"

namespace quillo {

Kind newSmokeKind();
Kind smokeupKind();
Kind bigsmokeupKind();
Kind smokeSpawnerKind();
Kind columnBoomKind();

}  // namespace quillo
