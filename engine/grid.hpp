// The broadphase: a uniform grid of the room, so that a query looks only at the entities
// near it. Shapes outside the room are filed in the edge cells. What a query reads of each
// entity first (box, kind, solidity, id) sits in one compact array, so that passing over the
// neighbours that do not match costs no visit to the entities themselves.
//
// Sleepers: an entity put to sleep over a region stays asleep until anything is filed in or
// removed from a cell of that region (itself included); then it wakes.
#pragma once

#include <vector>

#include "engine/entity.hpp"
#include "engine/shape.hpp"

namespace quillo {

class Grid {
public:
    struct Body {
        Box box;
        Entity* entity = nullptr;
        EntityId id = 0;
        int kind = -1;  // the kind's index
        bool solid = false;
        unsigned stamp = 0;  // marks a body already seen by the running query
    };

    void reset(double width, double height);
    void insert(Entity& e);  // files the entity's current box
    void remove(Entity& e);

    void sleep(Entity& e, const Box& region);
    void wake(Entity& e);
    // Those woken since the owner last cleared the list, for it to hear of.
    std::vector<Entity*>& woken() { return woken_; }

    // Calls f(Body&) once for every filed entity whose cells meet the box.
    template <class F>
    void visit(const Box& box, F&& f) {
        int c0, r0, c1, r1;
        cellsOf(box, c0, r0, c1, r1);
        const unsigned stamp = ++stamp_;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                for (int index : cell(c, r).bodies) {
                    Body& b = bodies_[static_cast<size_t>(index)];
                    if (b.stamp == stamp) continue;
                    b.stamp = stamp;
                    f(b);
                }
    }

private:
    struct Cell {
        std::vector<int> bodies;
        std::vector<Entity*> sleepers;
    };
    // Every index it gives lies in the grid, whatever the box holds.
    void cellsOf(const Box& box, int& c0, int& r0, int& c1, int& r1) const;
    Cell& cell(int col, int row) {
        return cells_[static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col)];
    }
    void wakeCells(const int* c);
    static constexpr double kCell = 32;
    static constexpr int kMaxCells = 1024;  // a side
    int cols_ = 1, rows_ = 1;
    double cellW_ = kCell, cellH_ = kCell;
    std::vector<Cell> cells_{1};
    std::vector<Body> bodies_;
    std::vector<int> freeBodies_;
    std::vector<Entity*> waking_;  // scratch
    std::vector<Entity*> woken_;
    unsigned stamp_ = 0;
};

}  // namespace quillo
