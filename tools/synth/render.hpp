// Turning parsed sounds into samples at kSampleRate.
#pragma once

#include <vector>

#include "tools/synth/params.hpp"

namespace quillo::synth {

// Mono samples, already through the master gain and the limiter, so within (-1, 1).
// A looping song is exactly one pass long, with the tails of its last notes carried
// round to its start, as they would sound when it plays again.
std::vector<double> render(const Sound& sound);

// Leaves quiet samples alone and bends loud ones smoothly towards full scale. It keeps
// no state, so it cannot open a gap at a loop point.
double softLimit(double x);

}  // namespace quillo::synth
