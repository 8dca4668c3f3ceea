/*
 * Keeps a list of decorations that are drawn from their age alone. The creating calls append an
 * effect at age 0 with a fixed life, update ages the list and drops what is spent, and draw turns
 * age over life into a share that sets size, offset and opacity. The shake is kept outside the
 * list as a single amplitude with its own age and life, and is applied to the view rather than
 * drawn.
 */
#include "engine/effects.hpp"

#include <algorithm>
#include <cmath>

#include "engine/geometry.hpp"

namespace quillo {
namespace {

constexpr int kDebrisPieces = 10;
constexpr int kDebrisLife = 32;
constexpr int kGhostLife = 24;
constexpr int kFlashLife = 14;

int lifeOf(Effects::Type type) {
    switch (type) {
        case Effects::Type::Ring: return 20;
        case Effects::Type::Firework: return 40;
        case Effects::Type::Smoke: return 30;
        case Effects::Type::Debris: return kDebrisLife;
        case Effects::Type::Ghost: return kGhostLife;
        case Effects::Type::EdgeFlash: return kFlashLife;
        // This is for a fade made through create; fade() brings its own number of frames.
        case Effects::Type::Fade: return 9;
    }
    return 20;
}

// A spread of directions and speeds that differs from place to place without drawing random numbers.
double pieceDirection(const double x, const double y, int i) {
    // The turn stays below 36 degrees, the gap between two of the ten pieces. At (100, 50) it is
    // 885 mod 36 = 21, so the pieces leave at 21, 57, 93 and so on.
    const double turn = std::fmod(std::abs(x * 7.3 + y * 3.1), 36.0);
    return i * (360.0 / kDebrisPieces) + turn;
}
// The factor 7 mixes the order, so neighbours differ: pieces 0 to 4 fly at 1.6, 2.5, 3.4, 2.05 and
// 2.95, then the pattern repeats.
double pieceSpeed(int i) { return 1.6 + 0.45 * ((i * 7) % 5); }

}  // namespace

void Effects::create(Type type, double x, double y, Size size, Colour colour, bool above) {
    const double scale = size == Size::Small ? 1.0 : size == Size::Medium ? 2.0 : 3.0;
    effects_.push_back({type, x, y, scale, colour, above, 0, lifeOf(type)});
}

void Effects::debris(double x, double y, Colour colour) { effects_.push_back({Type::Debris, x, y, 1, colour, true, 0, kDebrisLife}); }

void Effects::ghost(SpriteId sprite, double x, double y, double angle) {
    Effect e{Type::Ghost, x, y, 1, kWhite, true, 0, kGhostLife};
    e.sprite = sprite;
    e.angle = angle;
    e.outlivesRoom = true;
    effects_.push_back(e);
}

void Effects::edgeFlash(Colour colour) {
    Effect e{Type::EdgeFlash, 0, 0, 1, colour, true, 0, kFlashLife};
    e.outlivesRoom = true;
    effects_.push_back(e);
}

// At least one frame, because draw divides by the life.
void Effects::fade(Colour colour, int frames) { effects_.push_back({Type::Fade, 0, 0, 1, colour, true, 0, std::max(1, frames)}); }

void Effects::shake(double amplitude, int frames) {
    // What remains of the running shake is added, but the sum is capped at twice the new
    // amplitude. A shake of 6 over 10 frames has 3 left at age 5: a new one of 4 starts at 7, a
    // new one of 2 at 4 instead of 5.
    const double left = shakeLife_ > 0 ? shakeAmplitude_ * (1 - double(shakeAge_) / shakeLife_) : 0;
    shakeAmplitude_ = std::min(amplitude + left, 2 * amplitude);
    shakeAge_ = 0;
    shakeLife_ = frames;
}

bool Effects::begunThisFrame(Type type) const {
    return std::any_of(effects_.begin(), effects_.end(), [type](const Effect& e) { return e.type == type && e.age == 0; });
}

void Effects::update() {
    for (Effect& e : effects_) ++e.age;
    // Dropping an effect once its age reaches its life keeps the share in draw below 1, so
    // opacities do not turn negative.
    std::erase_if(effects_, [](const Effect& e) { return e.age >= e.life; });
    // A life of 0 means no shake, which shake() and shaken() test before dividing by it.
    if (shakeLife_ > 0 && ++shakeAge_ >= shakeLife_) shakeLife_ = 0;
}

void Effects::enterRoom() {
    std::erase_if(effects_, [](const Effect& e) { return !e.outlivesRoom; });
    for (Effect& e : effects_) e.outlivesRoom = false;  // through one room change, not more
    shakeLife_ = 0;
}

ViewRect Effects::shaken(ViewRect view) const {
    if (shakeLife_ <= 0) return view;
    // The strength falls evenly to nothing. The two axes swing at different rates so the picture
    // does not just slide along one line; at age 0 the shift is all vertical.
    const double a = shakeAmplitude_ * (1 - double(shakeAge_) / shakeLife_);
    view.shakeX = a * std::sin(shakeAge_ * 2.3);
    view.shakeY = a * std::cos(shakeAge_ * 3.7);
    return view;
}

void Effects::draw(Canvas& canvas, bool above, const ViewRect& view) const {
    // The canvas has one current colour and opacity for all its users, so both are noted here and
    // put back after the loop.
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
                // The burst opens fast and then slows: halfway through its life it already has
                // three quarters of its reach, 22.5 of 30 units at scale 1.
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
            case Type::Debris:
                // Squaring keeps the pieces bright for longer: at half their life they still have
                // 0.75 opacity.
                canvas.setAlpha(1 - t * t);
                for (int i = 0; i < kDebrisPieces; ++i) {
                    // Nothing is stored per piece. Direction and speed come out the same for a
                    // given place and index on every frame, so each piece stays on its path.
                    const double dir = pieceDirection(e.x, e.y, i), v = pieceSpeed(i), f = e.age;
                    const double px = e.x + lengthdirX(v, dir) * f;
                    const double py = e.y + lengthdirY(v, dir) * f + 0.12 * f * f;  // they fall as they fly
                    const double half = i % 3 == 0 ? 2.5 : 1.5;
                    canvas.rect(px - half, py - half, px + half, py + half, true);
                }
                break;
            case Type::Ghost:
                // It rises a little and fades.
                canvas.sprite(e.sprite, e.x, e.y - 10 * t, e.angle, 1 + 0.3 * t, 1 + 0.3 * t, kWhite, 0.8 * (1 - t));
                canvas.setAlpha(0.45 * (1 - t));
                canvas.circle(e.x, e.y, 6 + 14 * t);
                break;
            case Type::EdgeFlash: {
                const double band = 10 + 8 * t;
                const double x0 = view.x, y0 = view.y, x1 = view.x + view.w, y1 = view.y + view.h;
                canvas.setAlpha(0.55 * (1 - t));
                canvas.rect(x0, y0, x1, y0 + band, true);
                canvas.rect(x0, y1 - band, x1, y1, true);
                // The side bands stop short of the top and bottom ones; overlapping translucent
                // corners would show stronger than the rest.
                canvas.rect(x0, y0 + band, x0 + band, y1 - band, true);
                canvas.rect(x1 - band, y0 + band, x1, y1 - band, true);
                break;
            }
            case Type::Fade:
                canvas.setAlpha(1 - t);
                canvas.rect(view.x, view.y, view.x + view.w, view.y + view.h, true);
                break;
        }
    }
    canvas.setColour(colour);
    canvas.setAlpha(alpha);
}

}  // namespace quillo
