// A screen that shows nothing: the game keeps its own list of draws, and text is measured
// with the same fonts as in the window, so layouts match.
#pragma once

#include <memory>

#include "platform/renderer.hpp"
#include "platform/sdl/fonts.hpp"

namespace quillo {

class HeadlessRenderer : public Renderer {
public:
    explicit HeadlessRenderer(std::shared_ptr<FontSet> fonts);

    void beginFrame(const ViewRect&, Colour) override {}
    void endFrame() override {}
    void sprite(const SpriteDef&, double, double, double, double, double, Colour, double) override {}
    void line(double, double, double, double, double, Colour, Colour, double) override {}
    void rect(double, double, double, double, bool, Colour, double) override {}
    void circle(double, double, double, double, Colour, double) override {}
    void text(double, double, const std::string&, const std::string&, Colour, double) override {}
    double textWidth(const std::string& text, const std::string& font) override;
    bool hasFont(const std::string& font) const override { return fonts_->has(font); }
    bool showsNothing() const override { return true; }

private:
    std::shared_ptr<FontSet> fonts_;
};

}  // namespace quillo
