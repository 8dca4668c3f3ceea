// Short-lived decorations that are not entities: a growing ring, a firework burst, a smoke puff,
// drawn below or above the entities. They take nothing from the random source, so they never
// change how a run goes.
#pragma once

#include <vector>

#include "engine/canvas.hpp"
#include "engine/types.hpp"

namespace quillo {

class Effects {
public:
    enum class Type { Ring, Firework, Smoke };
    enum class Size { Small, Medium, Large };

    void create(Type type, double x, double y, Size size, Colour colour, bool above);
    void update();  // one frame older; spent effects go
    void draw(Canvas& canvas, bool above) const;
    void clear() { effects_.clear(); }
    int count() const { return static_cast<int>(effects_.size()); }

private:
    struct Effect {
        Type type;
        double x, y;
        double scale;
        Colour colour;
        bool above;
        int age;
        int life;
    };
    std::vector<Effect> effects_;
};

}  // namespace quillo
