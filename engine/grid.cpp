#include "engine/grid.hpp"

#include <algorithm>
#include <cmath>

namespace quillo {

void Grid::reset(double width, double height) {
    cols_ = std::max(1, static_cast<int>(std::ceil(width / kCell)));
    rows_ = std::max(1, static_cast<int>(std::ceil(height / kCell)));
    cells_.assign(static_cast<size_t>(cols_ * rows_), {});
}

void Grid::cellsOf(const Box& box, int& c0, int& r0, int& c1, int& r1) const {
    // Truncation is enough: everything left of or above the room lands in the first cell anyway.
    constexpr double inv = 1.0 / kCell;
    auto col = [&](double x) { return x <= 0 ? 0 : static_cast<int>(std::min(x * inv, cols_ - 1.0)); };
    auto row = [&](double y) { return y <= 0 ? 0 : static_cast<int>(std::min(y * inv, rows_ - 1.0)); };
    c0 = col(box.left);
    c1 = col(box.right);
    r0 = row(box.top);
    r1 = row(box.bottom);
}

void Grid::insert(Entity& e) {
    int* c = e.cells_;
    cellsOf(e.box(), c[0], c[1], c[2], c[3]);
    for (int r = c[1]; r <= c[3]; ++r)
        for (int col = c[0]; col <= c[2]; ++col) cells_[static_cast<size_t>(r * cols_ + col)].push_back(&e);
}

void Grid::remove(Entity& e) {
    int* c = e.cells_;
    for (int r = c[1]; r <= c[3]; ++r)
        for (int col = c[0]; col <= c[2]; ++col) {
            auto& cell = cells_[static_cast<size_t>(r * cols_ + col)];
            const auto it = std::find(cell.begin(), cell.end(), &e);
            if (it != cell.end()) {
                *it = cell.back();
                cell.pop_back();
            }
        }
    c[0] = c[1] = 0;
    c[2] = c[3] = -1;
}

}  // namespace quillo
