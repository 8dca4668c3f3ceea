// The game's window: each frame's view drawn at its logical size, scaled to fit the window
// with black bars, and the player's mouse, touch and keys read back in room units.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/input.hpp"
#include "platform/renderer.hpp"
#include "platform/sdl/fonts.hpp"
#include "platform/window_place.hpp"

struct SDL_Window;
struct _SDL_GameController;
struct SDL_Renderer;
struct SDL_Texture;

namespace quillo {

// Where room units land on a drawable of some pixel size: the view's logical size scaled
// uniformly to fit, centred, and the view's room rectangle stretched over it.
struct ScreenMapping {
    ViewRect view;
    double kx = 1, ky = 1;            // pixels per room unit
    double left = 0, top = 0;         // pixel position of the logical area's top left corner
    double width = 800, height = 600;  // pixel size of the logical area

    static ScreenMapping fit(const ViewRect& view, int pixelW, int pixelH);
    double screenX(double roomX) const { return left + (roomX - view.x - view.shakeX) * kx; }
    double screenY(double roomY) const { return top + (roomY - view.y - view.shakeY) * ky; }
    double roomX(double pixelX) const { return view.x + (pixelX - left) / kx; }
    double roomY(double pixelY) const { return view.y + (pixelY - top) / ky; }
};

// Draws in room units through the mapping of the frame's view, straight into the window's back
// buffer, the letterbox bars left black around the view's area. A frame's calls are kept and drawn
// when it is shown: a frame that is not shown (the game ran late) costs no drawing, a frame that
// draws just what the window shows, at the same size, is neither drawn again nor shown (menus at
// rest cost next to nothing), and the last frame can be drawn again for a screenshot.
class SdlRenderer : public Renderer {
public:
    SdlRenderer(SDL_Renderer* sdl, std::shared_ptr<FontSet> fonts);  // takes ownership of `sdl`
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(const ViewRect& view, Colour background) override;
    void endFrame() override;
    void sprite(const SpriteDef& sprite, double x, double y, double angle, double xscale, double yscale, Colour tint,
                double alpha) override;
    void line(double x1, double y1, double x2, double y2, double width, Colour colour, Colour colour2,
              double alpha) override;
    void rect(double x1, double y1, double x2, double y2, bool filled, Colour colour, double alpha) override;
    void circle(double x, double y, double radius, double outline, Colour colour, double alpha) override;
    void text(double x, double y, const std::string& text, const std::string& font, Colour colour,
              double alpha) override;
    double textWidth(const std::string& text, const std::string& font) override;
    bool hasFont(const std::string& font) const override { return fonts_->has(font); }

    // The last frame's view fitted to the drawable as it is now.
    ScreenMapping mapping() const;
    // Shows the frame made last, unless the window shows just that already.
    void present();
    // The window's picture was lost (uncovered): the next frame is drawn whatever it holds.
    void redrawNext() { stale_ = true; }
    // Writes the last frame as PNG. On failure returns false and says why on stderr.
    bool saveScreenshot(const std::string& pngPath);

private:
    struct Call {
        enum class Op { Sprite, Line, Rect, Circle, Text };
        Op op = Op::Sprite;
        const SpriteDef* sprite = nullptr;
        double v[6] = {};
        Colour colour, colour2;
        double alpha = 0;
        bool filled = false;
        std::string text, font;
        friend bool operator==(const Call&, const Call&) = default;
    };
    // Draws the frame made last into the back buffer, unless the window shows it; whether it drew.
    bool drawMade();
    void drawFrame(const ViewRect& view, Colour background, const std::vector<Call>& calls);
    void start(const ViewRect& view, Colour background);
    void draw(const Call& c);
    void drawSprite(const SpriteDef& sprite, double x, double y, double angle, double xscale, double yscale,
                    Colour tint, double alpha);
    void drawLine(double x1, double y1, double x2, double y2, double width, Colour colour, Colour colour2,
                  double alpha);
    void drawRect(double x1, double y1, double x2, double y2, bool filled, Colour colour, double alpha);
    void drawCircle(double x, double y, double radius, double outline, Colour colour, double alpha);
    void drawText(double x, double y, const std::string& text, const std::string& font, Colour colour, double alpha);
    void outputSize(int& w, int& h) const;
    SDL_Texture* spriteTexture(const SpriteDef& sprite, int pixelW, int pixelH);
    SDL_Texture* textTexture(const std::string& text, const std::string& font, int& w, int& h);

    SDL_Renderer* sdl_;
    std::shared_ptr<FontSet> fonts_;
    ScreenMapping map_;
    ViewRect view_;  // of the frame being made
    Colour background_;
    std::vector<Call> calls_, shown_;  // this frame's, and those of the frame on screen
    ViewRect shownView_;
    Colour shownBackground_;
    int shownW_ = 0, shownH_ = 0;
    bool made_ = false;  // a frame was made and not yet drawn
    bool stale_ = true;  // the next frame is drawn even if it repeats the last
    std::pair<double, double> spriteScale_{0, 0};  // the scales the caches were made at
    double textScale_ = 0;
    std::unordered_map<std::string, SDL_Texture*> sprites_;
    struct TextTexture {
        SDL_Texture* texture;
        int w, h;
    };
    std::unordered_map<std::string, TextTexture> texts_;
};

class SdlWindow {
public:
    // A resizable window of `width` x `height` screen units, or at a remembered place, put back on
    // a display that is there. Throws GameError when there is no display. `alongside` (opening the
    // sound device) runs on a thread of its own while the window and its renderer start, and may
    // start an SDL subsystem of its own; what it throws is thrown here.
    SdlWindow(const std::string& title, std::shared_ptr<FontSet> fonts, int width, int height,
              const std::optional<WindowPlace>& remembered = std::nullopt, bool fullscreen = false,
              const std::function<void()>& alongside = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    Renderer& renderer() { return *renderer_; }
    // Adds the player's input since the last call to `out`: mouse, touch, keys, gamepads
    // (plugged in and out at any time) and the focus. False when the window was closed.
    bool poll(FrameInput& out);
    void present() { renderer_->present(); }
    bool saveScreenshot(const std::string& pngPath) { return renderer_->saveScreenshot(pngPath); }

    bool fullscreen() const;
    void setFullscreen(bool on);
    // Where the window stood when it was last not fullscreen.
    WindowPlace place() const { return windowed_; }

private:
    // The pointer stands at (winX, winY) in window coordinates; reports a Move when its room
    // position changed, or always when `always`.
    void pointerAt(double winX, double winY, bool always, FrameInput& out);
    void reportPointer(bool always, FrameInput& out);
    void noteWindowed();
    void padButton(int sdlButton, bool down, FrameInput& out);
    void padStick(FrameInput& out);
    void padGone(FrameInput& out);
    void usePad(bool inUse);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::optional<std::pair<double, double>> pointer_;   // window coordinates
    std::optional<std::pair<double, double>> reported_;  // room units, as last reported
    std::optional<std::int64_t> finger_;                  // the finger that acts as the left button
    WindowPlace windowed_;
    // One pad at a time: the one last plugged in or used.
    _SDL_GameController* pad_ = nullptr;
    std::int32_t padId_ = -1;
    double axes_[4] = {0, 0, 0, 0};       // left x, y, right x, y as last read
    double reportedAxes_[4] = {0, 0, 0, 0};
    bool padDown_[kPadButtonCount] = {};
    bool padInUse_ = false;                // the pad moved more recently than the mouse
};

}  // namespace quillo
