#include "platform/window_place.hpp"

#include <algorithm>

namespace quillo {
namespace {

constexpr int kGrip = 48;  // pixels of a window that must lie on a display for it to be reached

bool reachable(const WindowPlace& w, const WindowPlace& d) {
    const int across = std::min(w.x + w.w, d.x + d.w) - std::max(w.x, d.x);
    const int down = std::min(w.y + w.h, d.y + d.h) - std::max(w.y, d.y);
    return across >= std::min(kGrip, w.w) && down >= std::min(kGrip, w.h);
}

}  // namespace

WindowPlace placeWindow(const WindowPlace& saved, const std::vector<WindowPlace>& displays) {
    if (displays.empty()) return saved;
    for (const WindowPlace& d : displays)
        if (reachable(saved, d)) return {saved.x, saved.y, std::min(saved.w, d.w), std::min(saved.h, d.h)};
    const WindowPlace& first = displays.front();
    const int w = std::min(saved.w, first.w), h = std::min(saved.h, first.h);
    return {first.x + (first.w - w) / 2, first.y + (first.h - h) / 2, w, h};
}

}  // namespace quillo
