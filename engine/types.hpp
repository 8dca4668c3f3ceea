// Small value types shared by the runtime and the platform layer.
#pragma once

#include <cstdint>

namespace quillo {

using EntityId = std::uint32_t;  // 0 means "no entity"

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kWhite{255, 255, 255};

enum class Button { Left = 0, Right = 1 };
enum class Key { Escape = 0, Backspace = 1, Enter = 2, Zero = 3, R = 4, M = 5 };
inline constexpr int kButtonCount = 2;
inline constexpr int kKeyCount = 6;

// The part of the room a frame shows, and the size it is shown at.
struct ViewRect {
    double x = 0, y = 0, w = 800, h = 600;  // room units
    int portW = 800, portH = 600;            // logical screen units
    double shakeX = 0, shakeY = 0;           // the picture moved by a shake; the pointer is not
};

}  // namespace quillo
