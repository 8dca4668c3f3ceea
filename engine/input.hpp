// The player's input for one frame, in the order it happened. Pointer positions are room units.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/types.hpp"

namespace quillo {

// A kind's reactions to the pointer's buttons are kept by button: these are their places.
inline constexpr size_t kLeft = static_cast<size_t>(Button::Left);
inline constexpr size_t kRight = static_cast<size_t>(Button::Right);

struct InputEvent {
    enum class Type { Move, Press, Release, KeyPress };
    Type type = Type::Move;
    double x = 0, y = 0;          // Move
    Button button = Button::Left;  // Press, Release
    Key key = Key::Escape;         // KeyPress

    static InputEvent move(double x, double y) { return {Type::Move, x, y, Button::Left, Key::Escape}; }
    static InputEvent press(Button b) { return {Type::Press, 0, 0, b, Key::Escape}; }
    static InputEvent release(Button b) { return {Type::Release, 0, 0, b, Key::Escape}; }
    static InputEvent keyPress(Key k) { return {Type::KeyPress, 0, 0, Button::Left, k}; }
};

enum class PadButton { A = 0, B = 1, Start = 2, LeftShoulder = 3, RightShoulder = 4 };
inline constexpr int kPadButtonCount = 5;
enum class Stick { Left = 0, Right = 1 };

// A gamepad's button going down or up, or a stick's new deflection (each axis -1 to 1, y down).
struct PadEvent {
    enum class Type { Press, Release, Stick };
    Type type = Type::Press;
    PadButton button = PadButton::A;
    Stick stick = Stick::Left;
    double x = 0, y = 0;

    static PadEvent press(PadButton b) { return {Type::Press, b, Stick::Left, 0, 0}; }
    static PadEvent release(PadButton b) { return {Type::Release, b, Stick::Left, 0, 0}; }
    static PadEvent stickAt(Stick s, double x, double y) { return {Type::Stick, PadButton::A, s, x, y}; }
};

struct FrameInput {
    std::vector<InputEvent> events;
    // The game turns these into pointer and key events before the frame runs (see Controls).
    std::vector<PadEvent> pad;
    std::optional<bool> focused;  // the window lost (false) or regained (true) the focus
};

}  // namespace quillo
