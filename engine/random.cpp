/*
 * Rounds one real draw up, so 0.2 gives 1.
 */
#include "engine/random.hpp"

#include <cmath>

namespace quillo {

int Random::roundedUp(double n) { return static_cast<int>(std::ceil(real(n))); }

}  // namespace quillo
