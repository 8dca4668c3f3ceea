// The real window under SDL's dummy video driver: a virtual gamepad plugged into it (its buttons
// and sticks arrive as the game's pad input, and pulling it out lets go of what it held), and the
// window's remembered place and fullscreen state, its focus and the new keys, frames that repeat
// the last one left undrawn without losing a change, and the letterbox read back from the window.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdlib.h>

#include "engine/error.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "tests/support.hpp"

namespace quillo::test {
namespace {

void useDummyDriver() { setenv("SDL_VIDEODRIVER", "dummy", 0); }

// The colour of the window's last frame at a point given as a share of its width and height.
Colour shotColour(SdlWindow& window, const std::string& png, double atX, double atY) {
    EXPECT_TRUE(window.saveScreenshot(png));
    SDL_Surface* s = IMG_Load(png.c_str());
    EXPECT_NE(s, nullptr);
    if (!s) return Colour{};
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    const auto* p = static_cast<const std::uint8_t*>(rgb->pixels) + int(rgb->h * atY) * rgb->pitch + int(rgb->w * atX) * 3;
    const Colour c{p[0], p[1], p[2]};
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(s);
    return c;
}

TEST(SdlWindow, OpensAtItsRememberedPlaceAndLeavesFullscreenThere) {
    useDummyDriver();
    SdlWindow window("place test", fonts(), 800, 600, WindowPlace{100, 50, 640, 480}, true);
    EXPECT_TRUE(window.fullscreen());
    EXPECT_EQ(window.place(), (WindowPlace{100, 50, 640, 480}));  // the place it goes back to
    window.setFullscreen(false);
    EXPECT_FALSE(window.fullscreen());
    FrameInput in;
    window.poll(in);
    EXPECT_EQ(window.place(), (WindowPlace{100, 50, 640, 480}));

    // The dummy driver's one display is 1024 x 768 at the origin.
    SdlWindow lost("place test", fonts(), 800, 600, WindowPlace{5000, 5000, 640, 480}, false);
    EXPECT_EQ(lost.place(), (WindowPlace{192, 144, 640, 480}));
}

TEST(SdlWindow, AFrameThatChangesIsDrawnAfterOnesThatRepeat) {
    useDummyDriver();
    SdlWindow window("redraw test", fonts(), 800, 600);
    Renderer& r = window.renderer();
    const std::string png = (std::filesystem::temp_directory_path() / "quillo-redraw-test.png").string();
    auto make = [&](Colour c) {
        r.beginFrame(ViewRect{}, kBlack);
        r.rect(0, 0, 800, 600, true, c, 1);
        r.endFrame();
    };
    auto frame = [&](Colour c) {
        make(c);
        window.present();
    };
    auto shown = [&] { return shotColour(window, png, 0.5, 0.5); };
    const Colour red{200, 0, 0}, blue{0, 0, 200};
    frame(red);
    frame(red);
    EXPECT_EQ(shown(), red);
    frame(blue);
    EXPECT_EQ(shown(), blue);
    frame(blue);
    frame(red);
    EXPECT_EQ(shown(), red);
    make(blue);  // made, not shown: the game ran late
    EXPECT_EQ(shown(), blue);
    std::filesystem::remove(png);
}

// The work done beside the window's start-up (opening the sound device) is done by the time the
// window stands, and what fails there fails the window's start-up, which leaves no window behind.
TEST(SdlWindow, WorkBesideItsStartUpIsDoneAndItsFailureTold) {
    useDummyDriver();
    bool done = false;
    {
        SdlWindow window("beside test", fonts(), 800, 600, std::nullopt, false, [&] { done = true; });
        EXPECT_TRUE(done);
    }
    EXPECT_THROW(SdlWindow("beside test", fonts(), 800, 600, std::nullopt, false,
                           [] { throw GameError("no sounds"); }),
                 GameError);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

// The view keeps its shape in a window of another shape: black bars where it does not reach, on
// either side, and the frame read back from the window itself.
TEST(SdlWindow, TheViewIsLetterboxedBothWays) {
    useDummyDriver();
    const std::string png = (std::filesystem::temp_directory_path() / "quillo-letterbox-test.png").string();
    const Colour sky{59, 74, 107};
    struct Case {
        int w, h;
        double barX, barY;  // a point in a bar, as shares of the window
    };
    for (const Case c : {Case{1000, 600, 0.05, 0.5}, Case{800, 900, 0.5, 0.03}}) {
        SdlWindow window("letterbox test", fonts(), 800, 600, WindowPlace{0, 0, c.w, c.h}, false);
        window.renderer().beginFrame(ViewRect{}, sky);
        window.renderer().endFrame();
        window.present();
        EXPECT_EQ(shotColour(window, png, 0.5, 0.5), sky) << c.w << "x" << c.h;
        EXPECT_EQ(shotColour(window, png, c.barX, c.barY), kBlack) << c.w << "x" << c.h;
        EXPECT_EQ(shotColour(window, png, 1 - c.barX, 1 - c.barY), kBlack) << c.w << "x" << c.h;
    }
    std::filesystem::remove(png);
}

TEST(SdlWindow, ReportsTheFocusAndTheKeysRAndM) {
    useDummyDriver();
    SdlWindow window("focus test", fonts(), 800, 600);
    FrameInput in;
    window.poll(in);  // what the window's opening brings
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(focus);
    for (SDL_Keycode key : {SDLK_r, SDLK_m}) {
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.sym = key;
        push(down);
    }
    in = FrameInput{};
    window.poll(in);
    EXPECT_EQ(in.focused, std::optional<bool>(false));
    ASSERT_EQ(in.events.size(), 2u);
    EXPECT_EQ(in.events[0].key, Key::R);
    EXPECT_EQ(in.events[1].key, Key::M);
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    push(focus);
    in = FrameInput{};
    window.poll(in);
    EXPECT_EQ(in.focused, std::optional<bool>(true));
}

class VirtualPad : public ::testing::Test {
protected:
    void SetUp() override {
        useDummyDriver();
        // The dummy window never has the focus, and pads speak only to a window that has it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        window_ = std::make_unique<SdlWindow>("pad test", fonts(), 800, 600);
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "virtual pad";
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index_, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(index_);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
        poll();  // the window takes the pad as it is plugged in
    }
    void TearDown() override {
        if (joystick_) SDL_JoystickClose(joystick_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        window_.reset();
    }
    FrameInput poll() {
        FrameInput in;
        EXPECT_TRUE(window_->poll(in));
        return in;
    }
    std::unique_ptr<SdlWindow> window_;
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

bool has(const FrameInput& in, PadEvent::Type type, PadButton b) {
    for (const PadEvent& ev : in.pad)
        if (ev.type == type && ev.button == b) return true;
    return false;
}

TEST_F(VirtualPad, ButtonsAndSticksArriveAndPullingItOutLetsGo) {
    const std::pair<int, PadButton> buttons[] = {{SDL_CONTROLLER_BUTTON_A, PadButton::A},
                                                 {SDL_CONTROLLER_BUTTON_B, PadButton::B},
                                                 {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
                                                 {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
                                                 {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder}};
    for (const auto& [sdl, ours] : buttons) {
        SDL_JoystickSetVirtualButton(joystick_, sdl, 1);
        EXPECT_TRUE(has(poll(), PadEvent::Type::Press, ours)) << sdl;
        SDL_JoystickSetVirtualButton(joystick_, sdl, 0);
        EXPECT_TRUE(has(poll(), PadEvent::Type::Release, ours)) << sdl;
    }

    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, -16384);
    FrameInput in = poll();
    ASSERT_EQ(in.pad.size(), 1u);  // both axes in one stick event
    EXPECT_EQ(in.pad[0].stick, Stick::Left);
    EXPECT_DOUBLE_EQ(in.pad[0].x, 1);
    EXPECT_DOUBLE_EQ(in.pad[0].y, -0.5);
    EXPECT_TRUE(poll().pad.empty());  // nothing new while the stick holds still

    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_RIGHTX, 3000);  // within the rest zone
    EXPECT_TRUE(poll().pad.empty());

    SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, 1);
    poll();
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    ASSERT_EQ(SDL_JoystickDetachVirtual(index_), 0);
    index_ = -1;
    in = poll();
    EXPECT_TRUE(has(in, PadEvent::Type::Release, PadButton::A));
    ASSERT_FALSE(in.pad.empty());
    EXPECT_EQ(in.pad.back().type, PadEvent::Type::Stick);  // the left stick back at rest
    EXPECT_EQ(in.pad.back().x, 0);
}

}  // namespace
}  // namespace quillo::test
