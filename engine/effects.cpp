#include "engine/effects.hpp"

#include <algorithm>

#include "engine/geometry.hpp"

namespace quillo {
namespace {

int lifeOf(Effects::Type type) {
    switch (type) {
        case Effects::Type::Ring: return 20;
        case Effects::Type::Firework: return 40;
        case Effects::Type::Smoke: return 30;
    }
    return 20;
}

}  // namespace

void Effects::create(Type type, double x, double y, Size size, Colour colour, bool above) {
    const double scale = size == Size::Small ? 1.0 : size == Size::Medium ? 2.0 : 3.0;
    effects_.push_back({type, x, y, scale, colour, above, 0, lifeOf(type)});
}

void Effects::update() {
    for (Effect& e : effects_) ++e.age;
    std::erase_if(effects_, [](const Effect& e) { return e.age >= e.life; });
}

void Effects::draw(Canvas& canvas, bool above) const {
    const Colour colour = canvas.colour();
    const double alpha = canvas.alpha();
    for (const Effect& e : effects_) {
        if (e.above != above) continue;
        const double t = static_cast<double>(e.age) / e.life;
        canvas.setColour(e.colour);
        switch (e.type) {
            case Type::Ring:
                canvas.setAlpha(1 - t);
                canvas.ring(e.x, e.y, 2 + 14 * e.scale * t, 2);
                break;
            case Type::Firework: {
                const double reach = 30 * e.scale * (1 - (1 - t) * (1 - t));
                canvas.setAlpha(1 - t);
                for (int i = 0; i < 20; ++i) {
                    const double a = i * 18.0;
                    canvas.circle(e.x + lengthdirX(reach, a), e.y + lengthdirY(reach, a), 1.5 * e.scale);
                }
                break;
            }
            case Type::Smoke:
                canvas.setAlpha(0.5 * (1 - t));
                canvas.circle(e.x, e.y - 6 * t, (2 + 4 * t) * e.scale);
                break;
        }
    }
    canvas.setColour(colour);
    canvas.setAlpha(alpha);
}

}  // namespace quillo
