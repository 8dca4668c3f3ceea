// Short-lived decorations that are not entities: a growing ring, a firework burst, a smoke puff,
// explosion debris, a fading picture, a flash of the screen's edges, a fade over the screen and a
// shake of the picture. They take nothing from the random source and are seen by no rule, so they
// never change how a run goes.
#pragma once

#include <vector>

#include "engine/canvas.hpp"
#include "engine/types.hpp"

namespace quillo {

class Effects {
public:
    enum class Type { Ring, Firework, Smoke, Debris, Ghost, EdgeFlash, Fade };
    enum class Size { Small, Medium, Large };

    void create(Type type, double x, double y, Size size, Colour colour, bool above);
    // Pieces flung out of (x, y) that fall and fade.
    void debris(double x, double y, Colour colour);
    // A picture that fades where it stood. It outlives the room's restart that follows a death.
    void ghost(SpriteId sprite, double x, double y, double angle);
    // The edges of the screen flash in a colour; this too outlives the restart.
    void edgeFlash(Colour colour);
    // The whole screen starts in the colour and clears over `frames`.
    void fade(Colour colour, int frames);
    // The picture shakes by up to `amplitude` units, dying away over `frames`; a new shake adds to one running.
    void shake(double amplitude, int frames);

    void update();  // one frame older; spent effects go
    // Entering a room ends the old room's effects, but not those that outlive it.
    void enterRoom();
    void draw(Canvas& canvas, bool above, const ViewRect& view) const;
    // The view as the picture shows it this frame: moved by the shake, where the pointer is not.
    ViewRect shaken(ViewRect view) const;
    void clear() { effects_.clear(); }
    int count() const { return static_cast<int>(effects_.size()); }
    // Whether an effect of the type began in this frame.
    bool begunThisFrame(Type type) const;

private:
    struct Effect {
        Type type;
        double x, y;
        double scale;
        Colour colour;
        bool above;
        int age;
        int life;
        SpriteId sprite = kNoSprite;
        double angle = 0;
        bool outlivesRoom = false;
    };
    std::vector<Effect> effects_;
    double shakeAmplitude_ = 0;
    int shakeAge_ = 0, shakeLife_ = 0;
};

}  // namespace quillo
