#include "state/controls.hpp"

#include <algorithm>
#include <cmath>

#include "player/names.hpp"
#include "scoring/names.hpp"
#include "state/game.hpp"
#include "state/settings.hpp"

namespace quillo {
namespace {

constexpr double kDeadZone = 0.2;     // of a stick's reach; worn sticks rest a little off centre
constexpr double kSlowSpeed = 2;      // room units per frame, the left stick pushed fully
constexpr double kFastSpeed = 12;     // the same after it has been held for kRampFrames
constexpr int kRampFrames = 40;
constexpr double kAimReach = 160;     // room units from the figure, the right stick pushed fully

// A stick's deflection past the dead zone, rescaled to 0..1, and its direction.
struct Push {
    double amount = 0, dx = 0, dy = 0;
};

Push push(const std::array<double, 2>& stick) {
    const double length = std::hypot(stick[0], stick[1]);
    if (length <= kDeadZone) return {};
    return {std::min(1.0, (length - kDeadZone) / (1 - kDeadZone)), stick[0] / length, stick[1] / length};
}

bool inLevel(Game& g) { return g.world.exists(kinds::game_to_menu); }

}  // namespace

FrameInput Controls::translate(Game& g, const FrameInput& input) {
    FrameInput out;
    out.events = input.events;
    for (const InputEvent& ev : input.events) {
        if (ev.type != InputEvent::Type::KeyPress) padInUse_ = false;  // the mouse or a finger took over
        if (ev.type == InputEvent::Type::KeyPress && ev.key == Key::M) {
            g.muted = !g.muted;
            applySoundLevels(g);
        }
    }
    for (const PadEvent& ev : input.pad) {
        padInUse_ = true;
        if (ev.type == PadEvent::Type::Stick)
            sticks_[static_cast<size_t>(ev.stick)] = {ev.x, ev.y};
    }
    movePointer(g, out);
    // Buttons after the sticks, so that a press lands where the pointer has just moved.
    for (const PadEvent& ev : input.pad)
        if (ev.type != PadEvent::Type::Stick) padButton(g, ev, out);
    if (input.focused) focus(g, *input.focused, out);
    if (padInUse_ && !g.world.exists(kinds::padcursor)) g.world.create(kinds::padcursor, g.world.pointerX(), g.world.pointerY());
    return out;
}

void Controls::movePointer(Game& g, FrameInput& out) {
    const Push left = push(sticks_[0]);
    const Push right = push(sticks_[1]);
    leftHeldFrames_ = left.amount > 0 ? leftHeldFrames_ + 1 : 0;
    if (left.amount > 0) {
        const double ramp = std::min(1.0, double(leftHeldFrames_) / kRampFrames);
        const double speed = left.amount * (kSlowSpeed + (kFastSpeed - kSlowSpeed) * ramp);
        const ViewRect v = g.world.viewRect();
        const double x = std::clamp(g.world.pointerX() + left.dx * speed, v.x, v.x + v.w - 1);
        const double y = std::clamp(g.world.pointerY() + left.dy * speed, v.y, v.y + v.h - 1);
        out.events.push_back(InputEvent::move(x, y));
    }
    // The right stick points straight at a spot around the figure, as far out as it is pushed:
    // around the body, which jumps, or in shoot mode around the head, which fires.
    if (right.amount > 0) {
        Entity* centre = g.store.shootmode == 1 ? g.world.first(kinds::head) : nullptr;
        if (!centre) centre = g.world.first(kinds::legs);
        if (centre)
            out.events.push_back(InputEvent::move(centre->x() + right.dx * right.amount * kAimReach,
                                                  centre->y() + right.dy * right.amount * kAimReach));
    }
}

void Controls::padButton(Game& g, const PadEvent& ev, FrameInput& out) {
    const bool down = ev.type == PadEvent::Type::Press;
    switch (ev.button) {
        case PadButton::A: out.events.push_back(down ? InputEvent::press(Button::Left) : InputEvent::release(Button::Left)); break;
        case PadButton::B:
            if (down) out.events.push_back(InputEvent::keyPress(Key::Backspace));
            break;
        case PadButton::Start:  // in a level Backspace opens the pause dialog; elsewhere it would go back
            if (down && inLevel(g) && !g.world.exists(kinds::yousure)) out.events.push_back(InputEvent::keyPress(Key::Backspace));
            break;
        case PadButton::LeftShoulder:
        case PadButton::RightShoulder:
            if (down && g.world.exists(kinds::sw)) toggleMode(g);
            break;
    }
}

void Controls::focus(Game& g, bool focused, FrameInput& out) {
    if (!focused && inLevel(g)) {
        // Backspace opens the dialog, unless one is open (with the settings card over it) or the level is won.
        if (!g.world.exists(kinds::yousure) && !g.world.exists(kinds::youwin))
            out.events.push_back(InputEvent::keyPress(Key::Backspace));
        g.sound().device().pauseMusic(true);
        musicPausedForFocus_ = true;
    } else if (focused && musicPausedForFocus_) {
        g.sound().device().pauseMusic(false);
        musicPausedForFocus_ = false;
    }
}

void toggleMode(Game& g) {
    g.sound().play(sounds::menuclick_sfx);
    g.store.shootmode = g.store.shootmode == 1 ? 0 : 1;
    g.store.switching = 0;
}

Kind padCursorKind() {
    Kind k(kinds::padcursor);
    k.persistent = true;
    k.depth = -100000;  // over everything, cards included
    k.draw = [](Game& g, Entity&) {
        if (g.controls.padInUse()) g.draw().sprite(sprites::padcursor_s, g.world.pointerX(), g.world.pointerY());
    };
    return k;
}

}  // namespace quillo
