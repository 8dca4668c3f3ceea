/*
 * Passes drawing calls on to the renderer and, while recording, first appends a record of each to
 * the frame's list. Shapes and text use the current colour, opacity and font, while sprites bring
 * their own tint and alpha. Plain lines go through the gradient call and wrapped text through the
 * text call, so a piece is recorded once, by the call that draws it.
 */
#include "engine/canvas.hpp"

#include <sstream>

#include "engine/entity.hpp"
#include "engine/error.hpp"

namespace quillo {

// The reference points into a growing vector, so callers fill it in before anything else is
// recorded.
DrawRecord& Canvas::record(DrawRecord::Type type) {
    DrawRecord& r = records_.emplace_back();
    r.type = type;
    r.colour = colour_;
    r.colour2 = colour_;
    r.alpha = alpha_;
    return r;
}

void Canvas::sprite(SpriteId sprite, double x, double y, double angle, double xscale, double yscale, Colour tint,
                    double alpha) {
    // Having no sprite is normal here and leaves no record; the overload by name throws for an
    // unknown name instead.
    if (sprite == kNoSprite) return;
    const SpriteDef& def = sprites_.get(sprite);
    if (recording_) {
        DrawRecord& r = record(DrawRecord::Type::Sprite);
        r.colour = tint;
        r.alpha = alpha;
        r.sprite = sprite;
        r.x = x;
        r.y = y;
        r.angle = angle;
        r.xscale = xscale;
        r.yscale = yscale;
    }
    renderer_.sprite(def, x, y, angle, xscale, yscale, tint, alpha);
}

void Canvas::sprite(const SpriteName& name, double x, double y, double angle, double xscale, double yscale,
                    Colour tint, double alpha) {
    const SpriteId id = sprites_.find(name.str());
    if (id == kNoSprite) throw GameError("no sprite named '" + name.str() + "' in the sprite manifest");
    sprite(id, x, y, angle, xscale, yscale, tint, alpha);
}

void Canvas::self(const Entity& e) {
    sprite(e.sprite(), e.x(), e.y(), e.angle(), e.xscale(), e.yscale(), e.blend, e.alpha);
}

void Canvas::line(double x1, double y1, double x2, double y2, double width) {
    gradientLine(x1, y1, x2, y2, width, colour_, colour_);
    // The gradient call has just appended this line's record, so the last one is the one to mark
    // as plain.
    if (recording_) records_.back().gradient = false;
}

void Canvas::gradientLine(double x1, double y1, double x2, double y2, double width, Colour from, Colour to) {
    if (recording_) {
        DrawRecord& r = record(DrawRecord::Type::Line);
        r.colour = from;
        r.colour2 = to;
        r.gradient = true;
        r.x = x1;
        r.y = y1;
        r.x2 = x2;
        r.y2 = y2;
        r.width = width;
    }
    renderer_.line(x1, y1, x2, y2, width, from, to, alpha_);
}

void Canvas::rect(double x1, double y1, double x2, double y2, bool filled) {
    if (recording_) {
        DrawRecord& r = record(DrawRecord::Type::Rect);
        r.x = x1;
        r.y = y1;
        r.x2 = x2;
        r.y2 = y2;
        r.filled = filled;
    }
    renderer_.rect(x1, y1, x2, y2, filled, colour_, alpha_);
}

void Canvas::circle(double x, double y, double radius) {
    if (recording_) {
        DrawRecord& r = record(DrawRecord::Type::Circle);
        r.x = x;
        r.y = y;
        r.radius = radius;
    }
    renderer_.circle(x, y, radius, 0, colour_, alpha_);
}

void Canvas::ring(double x, double y, double radius, double outline) {
    if (recording_) {
        DrawRecord& r = record(DrawRecord::Type::Circle);
        r.x = x;
        r.y = y;
        r.radius = radius;
        r.width = outline;
        // Rings share the Circle type with discs; this flag tells them apart in the list.
        r.filled = false;
    }
    renderer_.circle(x, y, radius, outline, colour_, alpha_);
}

void Canvas::text(double x, double y, const std::string& text) {
    if (recording_) {
        DrawRecord& r = record(DrawRecord::Type::Text);
        // The index is taken before the push: with 4 strings stored, the text gets 4 and its font
        // 5.
        r.text = static_cast<int>(strings_.size());
        strings_.push_back(text);
        r.font = static_cast<int>(strings_.size());
        strings_.push_back(font_);
        r.x = x;
        r.y = y;
    }
    renderer_.text(x, y, text, font_, colour_, alpha_);
}

void Canvas::wrappedText(double x, double y, const std::string& text, double lineStep, double maxWidth,
                         bool centred) {
    // Reading by words turns any run of spaces or line breaks in the text into a single gap.
    std::istringstream words(text);
    std::string word, line;
    double lineY = y;
    auto put = [&] { this->text(centred ? x - textWidth(line) / 2 : x, lineY, line); };
    while (words >> word) {
        const std::string longer = line.empty() ? word : line + " " + word;
        // The empty-line test lets a word wider than maxWidth stand on a line of its own instead
        // of putting out an empty line before it.
        if (!line.empty() && textWidth(longer) > maxWidth) {
            put();
            lineY += lineStep;
            line = word;
        } else {
            line = longer;
        }
    }
    // The loop draws a line only when the next word overflows it, so the last one is still waiting
    // here.
    if (!line.empty()) put();
}

double Canvas::textWidth(const std::string& text) { return renderer_.textWidth(text, font_); }

}  // namespace quillo
