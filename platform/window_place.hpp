// Where the game's window stands on the desktop, and where a remembered place puts it now.
#pragma once

#include <vector>

namespace quillo {

// A rectangle in desktop coordinates: a window's place, or a display's bounds.
struct WindowPlace {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// The place for a window last seen at `saved`, on the displays there are now (the first is the
// main one): where it was when enough of it lies on a display to take hold of, otherwise centred
// on the first display. Either way no larger than that display.
WindowPlace placeWindow(const WindowPlace& saved, const std::vector<WindowPlace>& displays);

}  // namespace quillo
