/*
 * Places sprite shapes in the room and decides whether two of them collide. The builders fill a
 * shape's points or circle and then its box; the two must match, because meet rejects pairs by box
 * before looking at anything finer. What is left goes through a separating-axis test: two convex
 * shapes are apart when, on some axis, their projections do not overlap. The strict flag passes
 * down through these tests and decides whether shapes that merely touch count as apart.
 */
#include "engine/shape.hpp"

#include <algorithm>
#include <cmath>

#include "engine/geometry.hpp"

namespace quillo {
namespace {

void computeBox(PlacedShape& s) {
    if (s.circle) {
        s.box = {s.centre.x - s.radius, s.centre.y - s.radius, s.centre.x + s.radius, s.centre.y + s.radius};
        return;
    }
    if (s.count == 0) {
        s.box = {};
        return;
    }
    Box b{s.points[0].x, s.points[0].y, s.points[0].x, s.points[0].y};
    for (int i = 1; i < s.count; ++i) {
        b.left = std::min(b.left, s.points[i].x);
        b.right = std::max(b.right, s.points[i].x);
        b.top = std::min(b.top, s.points[i].y);
        b.bottom = std::max(b.bottom, s.points[i].y);
    }
    s.box = b;
}

// Maps a point of the sprite (relative to its origin) into the room: scale, then rotate, then move.
struct Placement {
    double x, y, c, s, xs, ys;
    Vec2 apply(double px, double py) const {
        // Scaling comes before turning, so a stretch follows the sprite's own axes. With scale 1,
        // c 0 and s 1, the point (10, 0) lands at (x, y - 10), straight up on screen.
        const double sx = px * xs, sy = py * ys;
        // Counterclockwise on screen with y pointing down.
        return {x + sx * c + sy * s, y - sx * s + sy * c};
    }
};

// Axes are not normalised, so a polygon's projections grow with the axis length and the radius
// must grow with them. On the axis (3, 4), of length 5, radius 2 reaches 10 to each side.
void projectOnto(const PlacedShape& shape, double ax, double ay, double& lo, double& hi) {
    if (shape.circle) {
        const double len = std::sqrt(ax * ax + ay * ay);
        const double mid = shape.centre.x * ax + shape.centre.y * ay;
        lo = mid - shape.radius * len;
        hi = mid + shape.radius * len;
        return;
    }
    lo = hi = shape.points[0].x * ax + shape.points[0].y * ay;
    for (int i = 1; i < shape.count; ++i) {
        const double p = shape.points[i].x * ax + shape.points[i].y * ay;
        lo = std::min(lo, p);
        hi = std::max(hi, p);
    }
}

// True when the axis separates the shapes. With `strict`, shapes that only touch are separated.
bool separatedOn(const PlacedShape& a, const PlacedShape& b, double ax, double ay, bool strict) {
    // A zero axis projects everything to 0, which the strict comparison would take for separation.
    // It arises when a circle's centre lies exactly on a corner.
    if (ax == 0 && ay == 0) return false;
    double alo, ahi, blo, bhi;
    projectOnto(a, ax, ay, alo, ahi);
    projectOnto(b, ax, ay, blo, bhi);
    // Spans 0 to 10 and 10 to 20 are separated when strict and meet otherwise.
    return strict ? (ahi <= blo || bhi <= alo) : (ahi < blo || bhi < alo);
}

bool separatedByEdges(const PlacedShape& poly, const PlacedShape& other, bool strict) {
    if (poly.circle || poly.count < 2) return false;
    // With two points the wrap-around edge would be the same line again.
    const int edges = poly.count == 2 ? 1 : poly.count;
    for (int i = 0; i < edges; ++i) {
        const Vec2& p = poly.points[i];
        const Vec2& q = poly.points[(i + 1) % poly.count];
        if (separatedOn(poly, other, -(q.y - p.y), q.x - p.x, strict)) return true;
    }
    // A segment also needs its own direction as an axis, or collinear shapes would seem to meet.
    if (poly.count == 2) {
        const Vec2& p = poly.points[0];
        const Vec2& q = poly.points[1];
        if (separatedOn(poly, other, q.x - p.x, q.y - p.y, strict)) return true;
    }
    return false;
}

// Edge axes alone miss the gap when a circle sits off a corner. Take a square from (-10, -10) to
// (0, 0) and a circle at (3, 3) with radius 4: their spans overlap along x and y, yet the corner
// is about 4.24 away, and only the diagonal axis shows the gap.
bool separatedFromCircle(const PlacedShape& poly, const PlacedShape& circle, bool strict) {
    // The axis through the circle's centre and the polygon's nearest point.
    double best = -1, ax = 0, ay = 0;
    for (int i = 0; i < poly.count; ++i) {
        const double dx = poly.points[i].x - circle.centre.x, dy = poly.points[i].y - circle.centre.y;
        const double d = dx * dx + dy * dy;
        if (best < 0 || d < best) {
            best = d;
            ax = dx;
            ay = dy;
        }
    }
    return separatedOn(poly, circle, ax, ay, strict);
}

bool boxesApart(const Box& a, const Box& b, bool strict) {
    if (strict) return !boxesOverlap(a, b);
    return a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top;
}

bool meet(const PlacedShape& a, const PlacedShape& b, bool strict) {
    if (a.empty() || b.empty()) return false;
    if (boxesApart(a.box, b.box, strict)) return false;
    // Both shapes are exactly their boxes, and the boxes were just found not to be apart.
    if (a.aligned && b.aligned) return true;
    if (a.circle && b.circle) {
        const double dx = a.centre.x - b.centre.x, dy = a.centre.y - b.centre.y;
        const double r = a.radius + b.radius;
        return strict ? dx * dx + dy * dy < r * r : dx * dx + dy * dy <= r * r;
    }
    if (a.circle) return !separatedByEdges(b, a, strict) && !separatedFromCircle(b, a, strict);
    if (b.circle) return !separatedByEdges(a, b, strict) && !separatedFromCircle(a, b, strict);
    // Either polygon's edges may hold the only separating axis, so both sets are tried.
    return !separatedByEdges(a, b, strict) && !separatedByEdges(b, a, strict);
}

}  // namespace

PlacedShape PlacedShape::place(const Shape& shape, double x, double y, double angleDeg, double xscale,
                               double yscale) {
    PlacedShape out;
    if (shape.type == Shape::Type::Rect && angleDeg == 0 && xscale == 1 && yscale == 1) {
        // The common case: a block as drawn, its shape its box.
        return rectangle(x + shape.left, y + shape.top, x + shape.right, y + shape.bottom);
    }
    // At angle 0 the exact 1 and 0 avoid any rounding from the trigonometry.
    const Placement at = angleDeg == 0 ? Placement{x, y, 1, 0, xscale, yscale}
                                       : Placement{x, y, dcos(angleDeg), dsin(angleDeg), xscale, yscale};
    switch (shape.type) {
        case Shape::Type::None:
            break;
        case Shape::Type::Rect: {
            out.count = 4;
            out.points[0] = at.apply(shape.left, shape.top);
            out.points[1] = at.apply(shape.right, shape.top);
            out.points[2] = at.apply(shape.right, shape.bottom);
            out.points[3] = at.apply(shape.left, shape.bottom);
            break;
        }
        case Shape::Type::Circle: {
            // Magnitudes are compared so that a mirrored circle stays a circle: scales -2 and 2
            // turn radius 5 into 10.
            if (std::abs(xscale) == std::abs(yscale)) {
                out.circle = true;
                out.centre = at.apply(shape.centre.x, shape.centre.y);
                out.radius = shape.radius * std::abs(xscale);
            } else {
                // A circle stretched unevenly is an ellipse: close enough as a 16-gon.
                out.count = kMaxPoints;
                for (int i = 0; i < kMaxPoints; ++i) {
                    // Steps of 22.5 degrees; the corners lie on the ellipse, so the polygon stays
                    // inside it.
                    const double a = 360.0 * i / kMaxPoints;
                    out.points[i] = at.apply(shape.centre.x + shape.radius * dcos(a),
                                             shape.centre.y + shape.radius * dsin(a));
                }
            }
            break;
        }
        case Shape::Type::Polygon: {
            // Points past the sixteenth are dropped, since the array has no room for them.
            out.count = static_cast<int>(std::min<size_t>(shape.points.size(), kMaxPoints));
            for (int i = 0; i < out.count; ++i) out.points[i] = at.apply(shape.points[i].x, shape.points[i].y);
            break;
        }
    }
    computeBox(out);
    return out;
}

PlacedShape PlacedShape::segment(double x1, double y1, double x2, double y2) {
    PlacedShape out;
    out.count = (x1 == x2 && y1 == y2) ? 1 : 2;
    out.aligned = x1 == x2 || y1 == y2;
    out.points[0] = {x1, y1};
    out.points[1] = {x2, y2};
    computeBox(out);
    return out;
}

PlacedShape PlacedShape::rectangle(double x1, double y1, double x2, double y2) {
    const double l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
    // A rectangle without width or height becomes a segment or a point, which keeps zero-length
    // edges out of the axis tests.
    if (l == r || t == b) return segment(l, t, r, b);
    PlacedShape out;
    out.count = 4;
    out.aligned = true;
    out.points[0] = {l, t};
    out.points[1] = {r, t};
    out.points[2] = {r, b};
    out.points[3] = {l, b};
    out.box = {l, t, r, b};
    return out;
}

PlacedShape PlacedShape::point(double x, double y) { return segment(x, y, x, y); }

bool shapesOverlap(const PlacedShape& a, const PlacedShape& b) { return meet(a, b, true); }

bool shapesMeet(const PlacedShape& query, const PlacedShape& shape) { return meet(query, shape, false); }

double boxDistance(const Box& a, const Box& b) {
    // An axis on which the boxes overlap or touch adds 0. Gaps of 3 across and 4 down give a
    // distance of 5.
    const double dx = std::max({0.0, b.left - a.right, a.left - b.right});
    const double dy = std::max({0.0, b.top - a.bottom, a.top - b.bottom});
    return std::sqrt(dx * dx + dy * dy);
}

double boxDistance(const Box& a, double x, double y) { return boxDistance(a, Box{x, y, x, y}); }

}  // namespace quillo
