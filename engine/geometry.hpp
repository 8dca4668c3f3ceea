// Angles in degrees, counterclockwise, 0 to the right and 90 up, with y growing downward.
#pragma once

#include <cmath>
#include <numbers>

namespace quillo {

// Exact at multiples of 90 degrees, so motion straight down or sideways has no stray component.
inline double dcos(double deg) {
    double r = std::fmod(deg, 360.0);
    if (r < 0) r += 360.0;
    if (r == 0) return 1;
    if (r == 90 || r == 270) return 0;
    if (r == 180) return -1;
    return std::cos(r * std::numbers::pi / 180.0);
}

inline double dsin(double deg) {
    double r = std::fmod(deg, 360.0);
    if (r < 0) r += 360.0;
    if (r == 0 || r == 180) return 0;
    if (r == 90) return 1;
    if (r == 270) return -1;
    return std::sin(r * std::numbers::pi / 180.0);
}

// Direction from (x1, y1) to (x2, y2), from 0 up to but not including 360.
inline double pointDirection(double x1, double y1, double x2, double y2) {
    double d = std::atan2(-(y2 - y1), x2 - x1) * 180.0 / std::numbers::pi;
    if (d < 0) d += 360.0;
    if (d >= 360.0) d -= 360.0;
    return d;
}

inline double pointDistance(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

// The horizontal and vertical parts of a length in a direction (vertical positive downward).
inline double lengthdirX(double len, double deg) { return len * dcos(deg); }
inline double lengthdirY(double len, double deg) { return -len * dsin(deg); }

}  // namespace quillo
