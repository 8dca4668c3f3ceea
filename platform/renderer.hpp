// What the game needs from a screen: sprites, lines, rectangles, circles and text in room units.
#pragma once

#include <string>

#include "engine/sprite.hpp"
#include "engine/types.hpp"

namespace quillo {

class Renderer {
public:
    virtual ~Renderer() = default;

    // Called once at the start of every drawn frame: which part of the room is shown,
    // at what logical size (the window letterboxes and scales that size), on what background.
    virtual void beginFrame(const ViewRect& view, Colour background) = 0;
    virtual void endFrame() = 0;

    // Coordinates below are room units. Angles are degrees counterclockwise.
    virtual void sprite(const SpriteDef& sprite, double x, double y, double angle, double xscale, double yscale,
                        Colour tint, double alpha) = 0;
    // A line `width` units wide; the colour runs from `colour` at (x1,y1) to `colour2` at (x2,y2).
    virtual void line(double x1, double y1, double x2, double y2, double width, Colour colour, Colour colour2,
                      double alpha) = 0;
    virtual void rect(double x1, double y1, double x2, double y2, bool filled, Colour colour, double alpha) = 0;
    // A filled disc, or a ring of `outline` units when outline > 0.
    virtual void circle(double x, double y, double radius, double outline, Colour colour, double alpha) = 0;
    // One line of text with its top left corner at (x, y), in a font named in rooms/fonts.json.
    virtual void text(double x, double y, const std::string& text, const std::string& font, Colour colour,
                      double alpha) = 0;
    // Width of a line of text in room units.
    virtual double textWidth(const std::string& text, const std::string& font) = 0;
    // Whether fonts.json names a font of this name.
    virtual bool hasFont(const std::string& font) const = 0;
    // A screen that shows nothing: drawing on it has no effect.
    virtual bool showsNothing() const { return false; }
};

}  // namespace quillo
