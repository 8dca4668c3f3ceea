// The broadphase: a uniform grid of the room, so that a query looks only at the entities
// near it. Shapes outside the room are filed in the edge cells.
#pragma once

#include <vector>

#include "engine/entity.hpp"
#include "engine/shape.hpp"

namespace quillo {

class Grid {
public:
    void reset(double width, double height);
    void insert(Entity& e);  // files the entity's current box
    void remove(Entity& e);

    // Calls f(Entity&) once for every filed entity whose cells meet the box.
    template <class F>
    void visit(const Box& box, F&& f) {
        int c0, r0, c1, r1;
        cellsOf(box, c0, r0, c1, r1);
        const unsigned stamp = ++stamp_;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                for (Entity* e : cells_[static_cast<size_t>(r * cols_ + c)]) {
                    if (e->stamp_ == stamp) continue;
                    e->stamp_ = stamp;
                    f(*e);
                }
    }

private:
    void cellsOf(const Box& box, int& c0, int& r0, int& c1, int& r1) const;
    static constexpr double kCell = 32;
    int cols_ = 1, rows_ = 1;
    std::vector<std::vector<Entity*>> cells_{1};
    unsigned stamp_ = 0;
};

}  // namespace quillo
