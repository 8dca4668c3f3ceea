// What the game takes besides the mouse and keys, turned into its own input before each frame:
// a gamepad (its sticks move the pointer, its buttons press and release it and stand for keys),
// the window losing and regaining the focus, and the mute key.
#pragma once

#include <array>

#include "engine/input.hpp"
#include "engine/kind.hpp"

namespace quillo {

class Game;

class Controls {
public:
    // The frame's input as the world takes it: pad and focus changes become pointer and key events.
    FrameInput translate(Game& game, const FrameInput& input);
    // The pad moved or pressed more recently than the mouse: the pointer is drawn as a cursor.
    bool padInUse() const { return padInUse_; }

private:
    void movePointer(Game& game, FrameInput& out);
    void padButton(Game& game, const PadEvent& ev, FrameInput& out);
    void focus(Game& game, bool focused, FrameInput& out);

    std::array<std::array<double, 2>, 2> sticks_{};  // x, y of the left and the right stick
    int leftHeldFrames_ = 0;  // how long the left stick has been pushed: the pointer speeds up
    bool padInUse_ = false;
    bool musicPausedForFocus_ = false;
};

// The pad's pointer, drawn while the pad is in use. It lasts across rooms.
Kind padCursorKind();

// Jump mode to shoot mode or back, as a tap on the mode switch or a shoulder button does.
void toggleMode(Game& g);

}  // namespace quillo
