/*
 * Records a frame's draw calls in room units, turns them into SDL drawing when something changed,
 * and turns SDL events into the game's input. The drawing methods only append to calls_; after
 * endFrame(), present() or saveScreenshot() compares that list with the one last drawn and replays
 * it through a ScreenMapping. The same mapping, used backwards, gives pointer positions in the
 * room. Sprites and texts are kept as textures made for the current scale. The window object owns
 * the SDL window and the renderer object, which owns the SDL renderer and must be destroyed first.
 */
#include "platform/sdl/sdl_window.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <future>
#include <iostream>
#include <numbers>
#include <vector>

#include "engine/error.hpp"

namespace quillo {
namespace {

// A cache that reaches its limit is emptied as a whole, not entry by entry, and then fills again
// from what is drawn next.
constexpr size_t kMaxCachedSprites = 512;
constexpr size_t kMaxCachedTexts = 256;
constexpr int kMaxTextureSide = 4096;

// Clamped before the conversion, since a value outside the byte's range would wrap: 0.5 becomes
// 128, and 1.7 becomes 255.
Uint8 alphaByte(double alpha) { return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)); }

SDL_Color sdlColour(Colour c, double alpha) { return SDL_Color{c.r, c.g, c.b, alphaByte(alpha)}; }

// The texture coordinates stay at zero because these vertices are drawn without a texture.
SDL_Vertex vertex(double x, double y, SDL_Color c) {
    return SDL_Vertex{SDL_FPoint{float(x), float(y)}, c, SDL_FPoint{0, 0}};
}

// The map is cleared along with its textures, so no key can lead to a destroyed one.
void destroyAll(std::unordered_map<std::string, SDL_Texture*>& textures) {
    for (auto& [key, t] : textures) SDL_DestroyTexture(t);
    textures.clear();
}

}  // namespace

ScreenMapping ScreenMapping::fit(const ViewRect& view, int pixelW, int pixelH) {
    ScreenMapping m;
    m.view = view;
    // At least 1, so the divisions below are defined for an empty port.
    const double portW = std::max(1, view.portW), portH = std::max(1, view.portH);
    const double s = std::min(pixelW / portW, pixelH / portH);
    m.width = portW * s;
    m.height = portH * s;
    // Whole-pixel bars keep tiles that sit on whole units on whole pixels.
    m.left = std::floor((pixelW - m.width) / 2);
    m.top = std::floor((pixelH - m.height) / 2);
    // A view without a size counts one room unit per port unit.
    m.kx = m.width / (view.w > 0 ? view.w : portW);
    m.ky = m.height / (view.h > 0 ? view.h : portH);
    return m;
}

// ---- SdlRenderer

SdlRenderer::SdlRenderer(SDL_Renderer* sdl, std::shared_ptr<FontSet> fonts) : sdl_(sdl), fonts_(std::move(fonts)) {
    // Plain fills use the renderer's own blend mode, and without this their alpha would have no
    // effect.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    int w = 0, h = 0;
    outputSize(w, h);
    // Gives mapping() something to work from before the first frame is drawn.
    map_ = ScreenMapping::fit(ViewRect{}, w, h);
}

SdlRenderer::~SdlRenderer() {
    // Textures belong to the renderer that made them, so they go before it.
    destroyAll(sprites_);
    for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
    SDL_DestroyRenderer(sdl_);
}

// Falls back to 800 by 600 when the size can't be read or is zero, so callers can rely on positive
// sizes.
void SdlRenderer::outputSize(int& w, int& h) const {
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w <= 0 || h <= 0) w = 800, h = 600;
}

// Combines the view last drawn, not the one being recorded, with the output size of this moment. A
// pointer position is therefore right after a resize even before the next draw.
ScreenMapping SdlRenderer::mapping() const {
    int w = 0, h = 0;
    outputSize(w, h);
    return ScreenMapping::fit(map_.view, w, h);
}

void SdlRenderer::beginFrame(const ViewRect& view, Colour background) {
    view_ = view;
    background_ = background;
    // Drops the list left here by the swap in drawMade(), or a recorded frame that was never
    // drawn.
    calls_.clear();
}

void SdlRenderer::endFrame() { made_ = true; }

// Draws the recorded frame into the back buffer if it differs from the last one drawn, and tells
// whether it did. It does not present; that is left to the caller.
bool SdlRenderer::drawMade() {
    if (!made_) return false;
    // The frame counts as handled even when it turns out to be unchanged, so a second call without
    // a new frame does nothing.
    made_ = false;
    int w = 0, h = 0;
    outputSize(w, h);
    const auto sameView = [](const ViewRect& a, const ViewRect& b) {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h && a.portW == b.portW && a.portH == b.portH;
    };
    // The output size is compared too: the same calls look different after a resize.
    if (!stale_ && w == shownW_ && h == shownH_ && sameView(view_, shownView_) && background_ == shownBackground_ &&
        calls_ == shown_)
        return false;
    drawFrame(view_, background_, calls_);
    // The drawn list is kept for the next comparison and for redrawing in saveScreenshot(). The
    // older one moves to calls_, where beginFrame() clears it.
    shown_.swap(calls_);
    shownView_ = view_;
    shownBackground_ = background_;
    shownW_ = w;
    shownH_ = h;
    stale_ = false;
    return true;
}

void SdlRenderer::drawFrame(const ViewRect& view, Colour background, const std::vector<Call>& calls) {
    start(view, background);
    for (const Call& c : calls) draw(c);
    // Lifts the clip that start() set, so it doesn't outlast the frame.
    SDL_RenderSetClipRect(sdl_, nullptr);
}

// The meaning of the slots in `v` is fixed by the recording methods below; an order changed there
// must change here too.
void SdlRenderer::draw(const Call& c) {
    switch (c.op) {
        case Call::Op::Sprite: drawSprite(*c.sprite, c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.colour, c.alpha); break;
        case Call::Op::Line: drawLine(c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.colour, c.colour2, c.alpha); break;
        case Call::Op::Rect: drawRect(c.v[0], c.v[1], c.v[2], c.v[3], c.filled, c.colour, c.alpha); break;
        case Call::Op::Circle: drawCircle(c.v[0], c.v[1], c.v[2], c.v[3], c.colour, c.alpha); break;
        case Call::Op::Text: drawText(c.v[0], c.v[1], c.text, c.font, c.colour, c.alpha); break;
    }
}

// Only the address of the SpriteDef is stored. It must stay valid while the call sits in calls_ or
// shown_, since a screenshot may draw the list again long after. The op is left at its default, so
// that default has to be Sprite.
void SdlRenderer::sprite(const SpriteDef& sprite, double x, double y, double angle, double xscale, double yscale,
                         Colour tint, double alpha) {
    Call& c = calls_.emplace_back();
    c.sprite = &sprite;
    c.v[0] = x, c.v[1] = y, c.v[2] = angle, c.v[3] = xscale, c.v[4] = yscale;
    c.colour = tint;
    c.alpha = alpha;
}

void SdlRenderer::line(double x1, double y1, double x2, double y2, double width, Colour colour, Colour colour2,
                       double alpha) {
    Call& c = calls_.emplace_back();
    c.op = Call::Op::Line;
    c.v[0] = x1, c.v[1] = y1, c.v[2] = x2, c.v[3] = y2, c.v[4] = width;
    c.colour = colour;
    c.colour2 = colour2;
    c.alpha = alpha;
}

void SdlRenderer::rect(double x1, double y1, double x2, double y2, bool filled, Colour colour, double alpha) {
    Call& c = calls_.emplace_back();
    c.op = Call::Op::Rect;
    c.v[0] = x1, c.v[1] = y1, c.v[2] = x2, c.v[3] = y2;
    c.filled = filled;
    c.colour = colour;
    c.alpha = alpha;
}

void SdlRenderer::circle(double x, double y, double radius, double outline, Colour colour, double alpha) {
    Call& c = calls_.emplace_back();
    c.op = Call::Op::Circle;
    c.v[0] = x, c.v[1] = y, c.v[2] = radius, c.v[3] = outline;
    c.colour = colour;
    c.alpha = alpha;
}

// Nothing is rendered or looked up yet, so an unknown font throws when the frame is drawn, not
// here.
void SdlRenderer::text(double x, double y, const std::string& text, const std::string& font, Colour colour,
                       double alpha) {
    Call& c = calls_.emplace_back();
    c.op = Call::Op::Text;
    c.v[0] = x, c.v[1] = y;
    c.text = text;
    c.font = font;
    c.colour = colour;
    c.alpha = alpha;
}

// Prepares the output for a frame and must run before the draw methods, which all read map_.
void SdlRenderer::start(const ViewRect& view, Colour background) {
    int w = 0, h = 0;
    outputSize(w, h);
    map_ = ScreenMapping::fit(view, w, h);

    // Art is rasterised for one scale; after a resize the old sizes are not drawn again.
    if (std::pair(map_.kx, map_.ky) != spriteScale_) {
        destroyAll(sprites_);
        spriteScale_ = {map_.kx, map_.ky};
    }

    SDL_RenderSetClipRect(sdl_, nullptr);
    // The whole output is cleared to black first; what the background doesn't cover remains as the
    // bars.
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    const SDL_Rect area{int(map_.left), int(map_.top), int(std::lround(map_.width)), int(std::lround(map_.height))};
    // Keeps drawing that reaches beyond the view from spilling onto the bars.
    SDL_RenderSetClipRect(sdl_, &area);
    SDL_SetRenderDrawColor(sdl_, background.r, background.g, background.b, 255);
    SDL_RenderFillRect(sdl_, &area);
}

// Finds or makes the picture of a sprite at an exact pixel size. The key joins file and size, as
// in "a.svg#64x32", so sprites that share a file also share textures. The cache owns the result,
// and a later call may destroy it.
SDL_Texture* SdlRenderer::spriteTexture(const SpriteDef& sprite, int pixelW, int pixelH) {
    const std::string key = sprite.file + '#' + std::to_string(pixelW) + 'x' + std::to_string(pixelH);
    if (const auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    if (sprites_.size() >= kMaxCachedSprites) destroyAll(sprites_);

    SDL_RWops* rw = SDL_RWFromFile(sprite.file.c_str(), "rb");
    if (!rw) throw GameError("sprite '" + sprite.name + "': cannot read " + sprite.file + " (" + SDL_GetError() + ")");
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, pixelW, pixelH);
    // Closed before the result is checked, so the failing path releases it too.
    SDL_RWclose(rw);
    if (!surface)
        throw GameError("sprite '" + sprite.name + "': " + sprite.file + " is not a usable SVG (" + IMG_GetError() + ")");
    SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl_, surface);
    SDL_FreeSurface(surface);
    if (!texture) throw GameError("sprite '" + sprite.name + "': no texture (" + std::string(SDL_GetError()) + ")");
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    sprites_.emplace(key, texture);
    return texture;
}

// Draws the sprite so that its origin lands on (x, y) and the turn goes around that point. For a
// width of 32, a kx of 2 and an xscale of -1.5, the picture is 96 pixels wide; an origin of 8 lies
// 24 pixels in, and after the flip 72.
void SdlRenderer::drawSprite(const SpriteDef& sprite, double x, double y, double angle, double xscale, double yscale,
                             Colour tint, double alpha) {
    // These cases show nothing, and a zero width or height would break the divisions below.
    if (xscale == 0 || yscale == 0 || alpha <= 0 || sprite.width <= 0 || sprite.height <= 0) return;
    // Rasterised at the size it is shown at, so the art is sharp at any window size.
    const double shownW = sprite.width * map_.kx * std::abs(xscale);
    const double shownH = sprite.height * map_.ky * std::abs(yscale);
    // At least one pixel, so a sprite shrunk almost to nothing still has a picture.
    const int pixelW = std::clamp(int(std::lround(shownW)), 1, kMaxTextureSide);
    const int pixelH = std::clamp(int(std::lround(shownH)), 1, kMaxTextureSide);
    SDL_Texture* texture = spriteTexture(sprite, pixelW, pixelH);

    // Drawn at the rasterised size (one texel per pixel) unless that had to be capped.
    const double w = pixelW == kMaxTextureSide ? shownW : pixelW;
    // At 5000 pixels, for instance, the texture has 4096 and is stretched to the full 5000.
    const double h = pixelH == kMaxTextureSide ? shownH : pixelH;
    double cx = sprite.originX / sprite.width * w;
    double cy = sprite.originY / sprite.height * h;
    // A flip mirrors the picture inside its rectangle, so the origin moves to the mirrored spot.
    int flip = SDL_FLIP_NONE;
    if (xscale < 0) cx = w - cx, flip |= SDL_FLIP_HORIZONTAL;
    if (yscale < 0) cy = h - cy, flip |= SDL_FLIP_VERTICAL;

    // The top left corner is the origin's place on screen minus the origin's offset inside the
    // picture. The turning centre is given relative to this rectangle.
    const SDL_FRect dst{float(map_.screenX(x) - cx), float(map_.screenY(y) - cy), float(w), float(h)};
    const SDL_FPoint centre{float(cx), float(cy)};
    // Tint and alpha stay with the texture, which several draws share, so they are set anew for
    // each one.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, alphaByte(alpha));
    // Room angles turn counterclockwise; SDL turns clockwise.
    SDL_RenderCopyExF(sdl_, texture, nullptr, &dst, -angle, &centre, SDL_RendererFlip(flip));
}

// Builds the line as a four-cornered shape, because the colour may change along it and the width
// is in room units. The offset (ox, oy) points across the line: for a horizontal line of width 2
// at a ky of 3 it is (0, 3), which makes 6 pixels in all.
void SdlRenderer::drawLine(double x1, double y1, double x2, double y2, double width, Colour colour, Colour colour2,
                           double alpha) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = std::hypot(dx, dy);
    // A line without length has no direction, and the division below would fail.
    if (length == 0 || width <= 0 || alpha <= 0) return;
    // The half-width across the line, in pixels; never thinner than a pixel, so thin lines stay visible.
    double ox = -dy / length * map_.kx * width / 2;
    double oy = dx / length * map_.ky * width / 2;
    const double half = std::hypot(ox, oy);
    // A half-width of 0.2 is scaled by 2.5 to 0.5, which gives one full pixel.
    if (half < 0.5) ox *= 0.5 / half, oy *= 0.5 / half;

    const double sx1 = map_.screenX(x1), sy1 = map_.screenY(y1), sx2 = map_.screenX(x2), sy2 = map_.screenY(y2);
    const SDL_Color a = sdlColour(colour, alpha), b = sdlColour(colour2, alpha);
    const SDL_Vertex v[4] = {vertex(sx1 + ox, sy1 + oy, a), vertex(sx1 - ox, sy1 - oy, a),
                             vertex(sx2 + ox, sy2 + oy, b), vertex(sx2 - ox, sy2 - oy, b)};
    // Two triangles share the edge between corners 1 and 2. Corners 0 and 1 carry the first colour
    // and 2 and 3 the second, and SDL blends between them.
    const int indices[6] = {0, 1, 2, 1, 3, 2};
    SDL_RenderGeometry(sdl_, nullptr, v, 4, indices, 6);
}

void SdlRenderer::drawRect(double x1, double y1, double x2, double y2, bool filled, Colour colour, double alpha) {
    if (alpha <= 0) return;
    // The corners may come in any order; sorting them keeps width and height from going negative.
    const float left = float(map_.screenX(std::min(x1, x2))), right = float(map_.screenX(std::max(x1, x2)));
    const float top = float(map_.screenY(std::min(y1, y2))), bottom = float(map_.screenY(std::max(y1, y2)));
    SDL_SetRenderDrawColor(sdl_, colour.r, colour.g, colour.b, alphaByte(alpha));
    const float tx = std::max(1.0f, float(map_.kx)), ty = std::max(1.0f, float(map_.ky));  // one unit, at least a pixel
    // An outline this small has no room for a hollow middle, so it is filled. At a kx of 2 that
    // means 4 pixels wide or less.
    if (filled || right - left <= 2 * tx || bottom - top <= 2 * ty) {
        // A rectangle without width or height still shows as one pixel.
        const SDL_FRect r{left, top, std::max(right - left, 1.0f), std::max(bottom - top, 1.0f)};
        SDL_RenderFillRectF(sdl_, &r);
        return;
    }
    // Four bands that do not overlap, so a see-through outline has even corners.
    const SDL_FRect bands[4] = {{left, top, right - left, ty},
                                {left, bottom - ty, right - left, ty},
                                {left, top + ty, tx, bottom - top - 2 * ty},
                                {right - tx, top + ty, tx, bottom - top - 2 * ty}};
    SDL_RenderFillRectsF(sdl_, bands, 4);
}

// Draws a many-sided shape with rim edges of about 3 pixels: at 60 pixels radius that is 126
// segments. It becomes an ellipse when kx and ky differ.
void SdlRenderer::drawCircle(double x, double y, double radius, double outline, Colour colour, double alpha) {
    if (radius <= 0 || alpha <= 0) return;
    const double cx = map_.screenX(x), cy = map_.screenY(y);
    const double rx = radius * map_.kx, ry = radius * map_.ky;
    // Enough segments that the rim looks round at its size on screen.
    const int n = std::clamp(int(std::ceil(2 * std::numbers::pi * std::max(rx, ry) / 3)), 12, 256);
    const SDL_Color c = sdlColour(colour, alpha);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    if (outline <= 0) {
        // Vertex 0 is the centre and 1 to n are the rim, joined as a fan of triangles. The modulo
        // closes it: with 12 segments the last triangle is 0, 12, 1.
        v.push_back(vertex(cx, cy, c));
        for (int i = 0; i < n; ++i) {
            const double a = 2 * std::numbers::pi * i / n;
            v.push_back(vertex(cx + rx * std::cos(a), cy + ry * std::sin(a), c));
            idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
        }
    } else {
        // The ring's outer edge is the radius; it grows inward.
        const double inner = std::max(0.0, radius - outline) / radius;
        // `inner` is the hole's share of the radius: 0.7 for radius 10 and outline 3, and 0 once
        // the outline reaches the centre. Outer points get even numbers and inner points odd ones,
        // and two triangles fill each segment. With 12 segments the last one runs from 22 back to
        // 0.
        for (int i = 0; i < n; ++i) {
            const double a = 2 * std::numbers::pi * i / n;
            const double ex = rx * std::cos(a), ey = ry * std::sin(a);
            v.push_back(vertex(cx + ex, cy + ey, c));
            v.push_back(vertex(cx + ex * inner, cy + ey * inner, c));
            const int o = 2 * i, p = 2 * ((i + 1) % n);
            idx.insert(idx.end(), {o, o + 1, p, o + 1, p + 1, p});
        }
    }
    SDL_RenderGeometry(sdl_, nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

// Finds or makes the picture of a text and returns its pixel size in `w` and `h`. Scale and limit
// are dealt with before the lookup, so a hit was made for the current scale. The texture stays
// with the cache, and a later call may destroy it.
SDL_Texture* SdlRenderer::textTexture(const std::string& text, const std::string& font, int& w, int& h) {
    // Text is rendered at the pixel size it is shown at; another scale needs other textures.
    if (map_.ky != textScale_ || texts_.size() >= kMaxCachedTexts) {
        for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
        texts_.clear();
        textScale_ = map_.ky;
    }
    const std::string key = font + '\n' + text;
    if (const auto it = texts_.find(key); it != texts_.end()) {
        w = it->second.w;
        h = it->second.h;
        return it->second.texture;
    }
    // Rendered white and tinted when drawn, so one texture serves every colour.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(fonts_->open(font, map_.ky), text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) throw GameError("cannot render text in font '" + font + "': " + TTF_GetError());
    SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl_, surface);
    // The size is read here because the surface is gone after the next step.
    w = surface->w;
    h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) throw GameError(std::string("no texture for text: ") + SDL_GetError());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    texts_.emplace(key, TextTexture{texture, w, h});
    return texture;
}

void SdlRenderer::drawText(double x, double y, const std::string& text, const std::string& font, Colour colour,
                           double alpha) {
    // SDL_ttf reports an error for text without width, so empty text must not get as far as
    // rendering.
    if (text.empty() || alpha <= 0) return;
    int w = 0, h = 0;
    SDL_Texture* texture = textTexture(text, font, w, h);
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture, alphaByte(alpha));
    // A font has a single size, taken from ky, so the width is corrected for kx: 100 pixels at a
    // kx of 2 and a ky of 1 are drawn 200 wide.
    const SDL_FRect dst{float(map_.screenX(x)), float(map_.screenY(y)), float(w * map_.kx / map_.ky), float(h)};
    SDL_RenderCopyF(sdl_, texture, nullptr, &dst);
}

// Uses the font set rather than the window's scale, so layout does not depend on the window size.
double SdlRenderer::textWidth(const std::string& text, const std::string& font) { return fonts_->textWidth(text, font); }

// An unchanged frame is neither drawn nor presented, and the window goes on showing the last one.
void SdlRenderer::present() {
    if (drawMade()) SDL_RenderPresent(sdl_);
}

bool SdlRenderer::saveScreenshot(const std::string& pngPath) {
    auto fail = [&](const std::string& why) {
        std::cerr << "quillo: cannot save the screenshot " << pngPath << ": " << why << '\n';
        return false;
    };
    // What the window's back buffer holds once it was shown is undefined: the last frame is drawn
    // into it again and read there.
    if (drawMade()) {
        // The next frame must then be drawn and presented even if its calls are the same, or the
        // window would not catch up.
        stale_ = true;  // drawn, not shown
    } else {
        // drawMade() stores the width with its first draw, and outputSize() yields no zero, so 0
        // stands for no frame yet.
        if (shownW_ == 0) return fail("no frame has been drawn yet");
        drawFrame(shownView_, shownBackground_, shown_);
    }
    int w = 0, h = 0;
    outputSize(w, h);
    // A format without alpha, so the saved picture is opaque.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    const bool read = shot && SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0;
    if (!read) {
        // Copied first, as later SDL calls may replace the message.
        const std::string why = SDL_GetError();
        SDL_FreeSurface(shot);
        return fail(why);
    }
    const bool saved = IMG_SavePNG(shot, pngPath.c_str()) == 0;
    SDL_FreeSurface(shot);
    // fail() returns false, so the result is true only when the file was written.
    return saved || fail(IMG_GetError());
}

// ---- SdlWindow

SdlWindow::SdlWindow(const std::string& title, std::shared_ptr<FontSet> fonts, int width, int height,
                     const std::optional<WindowPlace>& remembered, bool fullscreen,
                     const std::function<void()>& alongside) {
    // A finger is handled as a finger: no mouse events made from touches, nor touches from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL reads this when it creates a texture, so it must be set before the first one. It smooths
    // pictures that are stretched, such as sprites beyond the size cap.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw GameError(std::string("cannot open a window: ") + SDL_GetError());
    // Starting the renderer takes the longest part of start-up, and so may opening the sound device
    // (a sound server to reach, a device scan): the two are done side by side. SDL counts its
    // subsystems without a lock, so nothing here starts or ends one until `alongside` is done.
    std::future<void> beside = alongside ? std::async(std::launch::async, alongside) : std::future<void>();

    // Without a remembered place the window is centred at the size asked for.
    WindowPlace at{int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), width, height};
    if (remembered) {
        std::vector<WindowPlace> displays;
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect r;
            // A display whose bounds can't be read is left out of the list.
            if (SDL_GetDisplayBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
        }
        at = placeWindow(*remembered, displays);
    }
    window_ = SDL_CreateWindow(title.c_str(), at.x, at.y, at.w, at.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* sdl = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    // Xvfb and the offscreen driver often have no GPU renderer.
    if (window_ && !sdl) sdl = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    // Saved now, because the clean-up calls below could replace SDL's message.
    const std::string why = sdl ? "" : SDL_GetError();
    std::exception_ptr failed;
    try {
        // Waits for `alongside` to end and rethrows what it threw. The exception is held until the
        // window is taken down.
        if (beside.valid()) beside.get();
    } catch (...) {
        failed = std::current_exception();
    }
    // The destructor doesn't run when a constructor throws, so everything made so far is released
    // here by hand. If both sides failed, the error from `alongside` is the one passed on.
    if (failed || !sdl) {
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (failed) std::rethrow_exception(failed);
        throw GameError("cannot open a window: " + why);
    }
    // Where the display has a refresh rate (Xvfb has none), a present waits for it: no tearing.
    // When each frame runs is still set by the steady clock of the frame loop.
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) SDL_RenderSetVSync(sdl, 1);
    IMG_Init(IMG_INIT_PNG);
    // From here the SDL renderer belongs to this object, whose destructor destroys it.
    renderer_ = std::make_unique<SdlRenderer>(sdl, std::move(fonts));
    // Gives windowed_ a place to return to before the window can go fullscreen.
    noteWindowed();
    if (fullscreen) setFullscreen(true);
    // Without pad support the game is played with the mouse, keys and touch as ever.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::cerr << "quillo: no gamepad support (" << SDL_GetError() << ")\n";
}

SdlWindow::~SdlWindow() {
    if (pad_) SDL_GameControllerClose(pad_);
    // Checked because the constructor carries on when pad support could not be started.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // Frees the textures and the SDL renderer while the window they draw to still exists.
    renderer_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// SDL_WINDOW_FULLSCREEN_DESKTOP includes this bit, so the mode used by setFullscreen() is
// recognised.
bool SdlWindow::fullscreen() const { return SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN; }

void SdlWindow::setFullscreen(bool on) {
    if (on == fullscreen()) return;
    // Noted before the switch; afterwards SDL would report the fullscreen size.
    if (on) noteWindowed();
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Back from fullscreen the window takes its old place, on every video driver.
    if (!on) {
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
}

void SdlWindow::noteWindowed() {
    // Move and size events also come while fullscreen, and they must not overwrite the place to
    // return to.
    if (fullscreen()) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
}

// Converts the stored pointer from window points to pixels and then to room units, and reports it
// if the room position changed or `always` is set. With 800 points across 1600 pixels, point 100
// is pixel 200. Nothing is sent before the first pointer event.
void SdlWindow::reportPointer(bool always, FrameInput& out) {
    if (!pointer_) return;
    int winW = 0, winH = 0, pixelW = 0, pixelH = 0;
    SDL_GetWindowSize(window_, &winW, &winH);
    SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &pixelW, &pixelH);
    const ScreenMapping m = renderer_->mapping();
    // Window coordinates are points; on HiDPI the drawable has more pixels than points.
    const double toPixelsX = winW > 0 && pixelW > 0 ? double(pixelW) / winW : 1;
    const double toPixelsY = winH > 0 && pixelH > 0 ? double(pixelH) / winH : 1;
    const std::pair<double, double> room{m.roomX(pointer_->first * toPixelsX), m.roomY(pointer_->second * toPixelsY)};
    if (always || room != reported_) {
        out.events.push_back(InputEvent::move(room.first, room.second));
        reported_ = room;
    }
}

void SdlWindow::pointerAt(double winX, double winY, bool always, FrameInput& out) {
    // Kept in window coordinates, so poll() can convert it again when the view has moved.
    pointer_ = {winX, winY};
    reportPointer(always, out);
}

namespace {

constexpr double kStickRest = 0.2;  // a stick this near its centre stands still

std::optional<PadButton> padButtonOf(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        // Other buttons have no meaning here, and padButton() drops them without counting the pad
        // as in use.
        default: return std::nullopt;
    }
}

}  // namespace

// Notes whether pad or pointer was used last. The cursor is hidden while it is the pad, and SDL is
// called only on a change.
void SdlWindow::usePad(bool inUse) {
    if (inUse == padInUse_) return;
    padInUse_ = inUse;
    SDL_ShowCursor(inUse ? SDL_DISABLE : SDL_ENABLE);
}

void SdlWindow::padButton(int sdlButton, bool down, FrameInput& out) {
    const std::optional<PadButton> b = padButtonOf(sdlButton);
    // A press of a button already down, or a release of one already up, is dropped, so presses and
    // releases alternate.
    if (!b || padDown_[size_t(*b)] == down) return;
    padDown_[size_t(*b)] = down;
    out.pad.push_back(down ? PadEvent::press(*b) : PadEvent::release(*b));
    usePad(true);
}

// One event per stick and frame at most, at the stick's last place, in steps of a hundredth.
void SdlWindow::padStick(FrameInput& out) {
    for (int stick = 0; stick < 2; ++stick) {
        // axes_ follows SDL's order: 0 and 1 are the left stick, 2 and 3 the right.
        double x = axes_[2 * stick], y = axes_[2 * stick + 1];
        // The distance counts, not each axis alone: (0.15, 0.1) is 0.18 from the centre and rests,
        // while (0.15, 0.15) is 0.21 and passes unchanged.
        if (std::hypot(x, y) <= kStickRest) x = y = 0;
        x = std::round(x * 100) / 100;
        y = std::round(y * 100) / 100;
        // Compared after rounding, so trembling smaller than a step sends nothing.
        if (x == reportedAxes_[2 * stick] && y == reportedAxes_[2 * stick + 1]) continue;
        reportedAxes_[2 * stick] = x;
        reportedAxes_[2 * stick + 1] = y;
        out.pad.push_back(PadEvent::stickAt(stick == 0 ? Stick::Left : Stick::Right, x, y));
        usePad(true);
    }
}

// A pad pulled out lets go of what it held, and the next pad there takes over.
void SdlWindow::padGone(FrameInput& out) {
    for (int b = 0; b < kPadButtonCount; ++b)
        if (padDown_[b]) {
            padDown_[b] = false;
            out.pad.push_back(PadEvent::release(PadButton(b)));
        }
    // With the axes at zero, padStick() sends a centred position for a stick that was held away
    // from rest.
    std::fill(std::begin(axes_), std::end(axes_), 0.0);
    padStick(out);
    SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    padId_ = -1;
    // Must follow padStick(), which marks the pad as in use when it sends an event.
    usePad(false);
    for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i)
        if (SDL_IsGameController(i) && (pad_ = SDL_GameControllerOpen(i)))
            padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
}

// Empties SDL's event queue into `out`. Returns false as soon as the window is asked to close,
// leaving later events unread, and true otherwise.
bool SdlWindow::poll(FrameInput& out) {
    int winW = 0, winH = 0;
    SDL_GetWindowSize(window_, &winW, &winH);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // Finger positions below are multiplied by this size, so it has to be
                        // current for later events in the same queue.
                        SDL_GetWindowSize(window_, &winW, &winH);
                        noteWindowed();
                        break;
                    case SDL_WINDOWEVENT_MOVED: noteWindowed(); break;
                    // The window's picture may be lost although the frame's calls are the same as
                    // before.
                    case SDL_WINDOWEVENT_EXPOSED: renderer_->redrawNext(); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: out.focused = false; break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: out.focused = true; break;
                    default: break;
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                usePad(false);
                pointerAt(e.motion.x, e.motion.y, false, out);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) break;
                usePad(false);
                // The move goes out before the button, so the press or release happens at the
                // right place.
                pointerAt(e.button.x, e.button.y, false, out);
                const Button b = e.button.button == SDL_BUTTON_LEFT ? Button::Left : Button::Right;
                out.events.push_back(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::press(b) : InputEvent::release(b));
                break;
            }
            case SDL_FINGERDOWN:
                // One finger is the left button; others touching meanwhile are ignored.
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || finger_) break;
                finger_ = e.tfinger.fingerId;
                usePad(false);
                // Touch positions run from 0 to 1 across the window. The move is sent even if the
                // place is the same as before, so each tap begins with a position.
                pointerAt(e.tfinger.x * winW, e.tfinger.y * winH, true, out);
                out.events.push_back(InputEvent::press(Button::Left));
                break;
            case SDL_FINGERMOTION:
                // With no finger down, finger_ is empty and equals no id.
                if (finger_ == e.tfinger.fingerId) pointerAt(e.tfinger.x * winW, e.tfinger.y * winH, false, out);
                break;
            case SDL_FINGERUP:
                if (finger_ != e.tfinger.fingerId) break;
                finger_.reset();
                pointerAt(e.tfinger.x * winW, e.tfinger.y * winH, true, out);
                out.events.push_back(InputEvent::release(Button::Left));
                break;
            case SDL_KEYDOWN:
                // Holding a key down counts as one press.
                if (e.key.repeat) break;
                switch (e.key.keysym.sym) {
                    case SDLK_ESCAPE: out.events.push_back(InputEvent::keyPress(Key::Escape)); break;
                    case SDLK_BACKSPACE: out.events.push_back(InputEvent::keyPress(Key::Backspace)); break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER: out.events.push_back(InputEvent::keyPress(Key::Enter)); break;
                    case SDLK_0:
                    case SDLK_KP_0: out.events.push_back(InputEvent::keyPress(Key::Zero)); break;
                    case SDLK_r: out.events.push_back(InputEvent::keyPress(Key::R)); break;
                    case SDLK_m: out.events.push_back(InputEvent::keyPress(Key::M)); break;
                    // Handled here and not passed on to the game.
                    case SDLK_F11: setFullscreen(!fullscreen()); break;
                    default: break;
                }
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // This event carries a device index, while the removal, button and axis events
                // carry an instance id. The id is therefore looked up and kept.
                if (!pad_ && (pad_ = SDL_GameControllerOpen(e.cdevice.which)))
                    padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (e.cdevice.which == padId_) padGone(out);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (e.cbutton.which == padId_) padButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN, out);
                break;
            case SDL_CONTROLLERAXISMOTION:
                // The triggers have higher axis numbers and are left out. The clamp is for the
                // lowest value, as -32768 / 32767 falls just below -1.
                if (e.caxis.which == padId_ && e.caxis.axis <= SDL_CONTROLLER_AXIS_RIGHTY)
                    axes_[e.caxis.axis] = std::clamp(e.caxis.value / 32767.0, -1.0, 1.0);
                break;
            default:
                break;
        }
    }
    // Runs after the queue is empty, so many stick movements in one frame become one event.
    padStick(out);
    // The view may move under a still pointer: what it points at in the room changes all the same.
    // While the pad steers, the resting mouse does not.
    if (!padInUse_) reportPointer(false, out);
    return true;
}

}  // namespace quillo
