// Drawing as the game's kinds do it: a current colour, opacity and font, and calls in room
// units. While recording (the default), every call of a frame is kept in a list, so a frame's
// picture can be read back.
#pragma once

#include <string>
#include <vector>

#include "engine/names.hpp"
#include "engine/sprite.hpp"
#include "engine/types.hpp"
#include "platform/renderer.hpp"

namespace quillo::fonts {
// Texts are drawn in it until a kind sets another font; the fonts table must hold it.
inline const Declared<FontName> calibri{"calibri"};
}  // namespace quillo::fonts

namespace quillo {

class Entity;

struct DrawRecord {
    enum class Type { Sprite, Text, Line, Rect, Circle };
    Type type = Type::Sprite;
    Colour colour;
    Colour colour2;  // lines: the colour at the far end
    double alpha = 1;
    SpriteId sprite = kNoSprite;
    int text = -1;  // texts: the text and the font, as indices into the canvas's strings of the frame
    int font = -1;
    double x = 0, y = 0, x2 = 0, y2 = 0;
    double angle = 0, xscale = 1, yscale = 1;
    double width = 0;   // lines; rings: the outline width
    double radius = 0;
    bool filled = true;
    bool gradient = false;
};

class Canvas {
public:
    Canvas(Renderer& renderer, const SpriteSet& sprites) : renderer_(renderer), sprites_(sprites) {}

    void setColour(Colour c) { colour_ = c; }
    Colour colour() const { return colour_; }
    void setAlpha(double a) { alpha_ = a; }
    double alpha() const { return alpha_; }
    void setFont(const FontName& font) { font_ = font.str(); }
    const std::string& font() const { return font_; }
    // Colour back to black and opacity back to 1, as every drawing leaves them.
    void resetColour() { colour_ = kBlack; alpha_ = 1; }

    // Sprites ignore the current colour: they are tinted by `tint` and drawn at `alpha`.
    void sprite(SpriteId sprite, double x, double y, double angle = 0, double xscale = 1, double yscale = 1,
                Colour tint = kWhite, double alpha = 1);
    void sprite(const SpriteName& name, double x, double y, double angle = 0, double xscale = 1,
                double yscale = 1, Colour tint = kWhite, double alpha = 1);
    // The entity's own picture as it stands.
    void self(const Entity& e);
    void line(double x1, double y1, double x2, double y2, double width);
    void gradientLine(double x1, double y1, double x2, double y2, double width, Colour from, Colour to);
    void rect(double x1, double y1, double x2, double y2, bool filled);
    void circle(double x, double y, double radius);
    void ring(double x, double y, double radius, double outline);
    void text(double x, double y, const std::string& text);
    // Text wrapped at word gaps into lines at most `maxWidth` wide, `lineStep` apart; centred
    // lines stand centred on x.
    void wrappedText(double x, double y, const std::string& text, double lineStep, double maxWidth,
                     bool centred = false);
    double textWidth(const std::string& text);

    const SpriteSet& sprites() const { return sprites_; }
    Renderer& renderer() { return renderer_; }
    void beginFrame() {
        records_.clear();
        strings_.clear();
    }
    const std::vector<DrawRecord>& records() const { return records_; }
    // Runs that never read the list leave it empty and save the cost of keeping it.
    void setRecording(bool on) { recording_ = on; }
    // Neither kept nor shown: an entity's own picture need not be drawn at all.
    bool unseen() const { return !recording_ && renderer_.showsNothing(); }
    const std::string& string(int index) const { return strings_[static_cast<size_t>(index)]; }

private:
    DrawRecord& record(DrawRecord::Type type);  // only while recording
    Renderer& renderer_;
    const SpriteSet& sprites_;
    Colour colour_ = kBlack;
    double alpha_ = 1;
    std::string font_ = fonts::calibri.str();
    std::vector<DrawRecord> records_;
    std::vector<std::string> strings_;
    bool recording_ = true;
};

}  // namespace quillo
