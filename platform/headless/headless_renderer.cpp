/*
 * Hands text measuring to the shared font set, so it needs neither a window nor an SDL renderer.
 */
#include "platform/headless/headless_renderer.hpp"

#include <utility>

namespace quillo {

HeadlessRenderer::HeadlessRenderer(std::shared_ptr<FontSet> fonts) : fonts_(std::move(fonts)) {}

double HeadlessRenderer::textWidth(const std::string& text, const std::string& font) {
    return fonts_->textWidth(text, font);
}

}  // namespace quillo
