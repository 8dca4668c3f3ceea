// The player's input for one frame, in the order it happened. Pointer positions are room units.
#pragma once

#include <vector>

#include "engine/types.hpp"

namespace quillo {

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

struct FrameInput {
    std::vector<InputEvent> events;
};

}  // namespace quillo
