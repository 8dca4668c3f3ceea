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
                for (Entity* e : cell(c, r)) {
                    if (e->stamp_ == stamp) continue;
                    e->stamp_ = stamp;
                    f(*e);
                }
    }

private:
    // Every index it gives lies in the grid, whatever the box holds.
    void cellsOf(const Box& box, int& c0, int& r0, int& c1, int& r1) const;
    std::vector<Entity*>& cell(int col, int row) {
        return cells_[static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col)];
    }
    static constexpr double kCell = 32;
    static constexpr int kMaxCells = 1024;  // a side
    int cols_ = 1, rows_ = 1;
    double cellW_ = kCell, cellH_ = kCell;
    std::vector<std::vector<Entity*>> cells_{1};
    unsigned stamp_ = 0;
};

}  // namespace quillo
