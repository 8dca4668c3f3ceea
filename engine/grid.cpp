/*
 * Files entities under the grid cells their boxes cover and wakes sleepers when something changes
 * near them. reset fixes the cell size that later filings use. insert and remove both call
 * wakeCells, which hands each sleeper it finds to wake; sleep files an entity under a region's
 * cells, apart from those of its body. A cell range is four ints: first column, first row, last
 * column, last row.
 */
#include "engine/grid.hpp"

#include <algorithm>
#include <cmath>

#include "engine/world.hpp"

namespace quillo {

void Grid::reset(double width, double height) {
    // A huge room gets wider cells rather than more of them, so the grid stays small.
    auto cells = [](double side) { return side > 0 ? static_cast<int>(std::min(std::ceil(side / kCell), double(kMaxCells))) : 1; };
    // A width of 100 gives 4 cells, which stay 32 wide and reach past the edge; a width of 40000
    // would need 1250, gets 1024, and each is 39.0625 wide.
    cols_ = std::max(1, cells(width));
    rows_ = std::max(1, cells(height));
    cellW_ = std::max(kCell, width / cols_);
    cellH_ = std::max(kCell, height / rows_);
    cells_.assign(static_cast<size_t>(cols_) * static_cast<size_t>(rows_), {});
    bodies_.clear();
    freeBodies_.clear();
    woken_.clear();
}

void Grid::cellsOf(const Box& box, int& c0, int& r0, int& c1, int& r1) const {
    // Everything left of or above the room lands in the first cell, everything beyond it in the
    // last; a coordinate that is not a number at all lands in the first.
    auto index = [](double v, double cell, int count) {
        const double i = v / cell;
        // The clamp comes before the cast, because a double too large for an int has no defined
        // conversion. With 25 cells of 32, 100 gives 3 and 900 gives 24.
        return i > 0 ? static_cast<int>(std::min(i, count - 1.0)) : 0;
    };
    c0 = index(box.left, cellW_, cols_);
    c1 = index(box.right, cellW_, cols_);
    r0 = index(box.top, cellH_, rows_);
    r1 = index(box.bottom, cellH_, rows_);
    if (c1 < c0) c1 = c0;
    if (r1 < r0) r1 = r0;
}

void Grid::insert(Entity& e) {
    int index;
    if (freeBodies_.empty()) {
        index = static_cast<int>(bodies_.size());
        bodies_.emplace_back();
    } else {
        index = freeBodies_.back();
        freeBodies_.pop_back();
    }
    Body& b = bodies_[static_cast<size_t>(index)];
    b.box = e.box();
    b.entity = &e;
    b.id = e.id();
    b.kind = e.kind().index;
    b.solid = e.kind().solid;
    e.body_ = index;
    int* c = e.cells_;
    cellsOf(b.box, c[0], c[1], c[2], c[3]);
    for (int r = c[1]; r <= c[3]; ++r)
        for (int col = c[0]; col <= c[2]; ++col) cell(col, r).bodies.push_back(index);
    wakeCells(c);
}

void Grid::remove(Entity& e) {
    if (e.body_ < 0) return;
    int* c = e.cells_;
    wakeCells(c);
    for (int r = c[1]; r <= c[3]; ++r)
        for (int col = c[0]; col <= c[2]; ++col) {
            auto& list = cell(col, r).bodies;
            const auto it = std::find(list.begin(), list.end(), e.body_);
            if (it != list.end()) {
                *it = list.back();
                list.pop_back();
            }
        }
    bodies_[static_cast<size_t>(e.body_)] = Body{};
    freeBodies_.push_back(e.body_);
    e.body_ = -1;
    // An empty range: loops from 0 to -1 do nothing until the next insert.
    c[0] = c[1] = 0;
    c[2] = c[3] = -1;
}

void Grid::sleep(Entity& e, const Box& region) {
    // Leaves the old region's cells first, since their range is about to be overwritten and could
    // not be found again.
    if (e.asleep_) wake(e);
    int* c = e.sleepCells_;
    cellsOf(region, c[0], c[1], c[2], c[3]);
    for (int r = c[1]; r <= c[3]; ++r)
        for (int col = c[0]; col <= c[2]; ++col) cell(col, r).sleepers.push_back(&e);
    e.asleep_ = true;
}

void Grid::wake(Entity& e) {
    if (!e.asleep_) return;
    e.asleep_ = false;
    if (e.dozing_) e.world_->rouse(e);
    woken_.push_back(&e);
    const int* c = e.sleepCells_;
    for (int r = c[1]; r <= c[3]; ++r)
        for (int col = c[0]; col <= c[2]; ++col) {
            auto& list = cell(col, r).sleepers;
            const auto it = std::find(list.begin(), list.end(), &e);
            if (it != list.end()) {
                *it = list.back();
                list.pop_back();
            }
        }
}

void Grid::wakeCells(const int* c) {
    for (int r = c[1]; r <= c[3]; ++r)
        for (int col = c[0]; col <= c[2]; ++col) {
            auto& list = cell(col, r).sleepers;
            if (list.empty()) continue;
            // wake takes entries out of this very list, so the loop runs over a copy. A sleeper
            // spanning several cells leaves them all at once, so the next cells no longer hold it.
            waking_ = list;
            for (Entity* e : waking_) wake(*e);
        }
}

}  // namespace quillo
