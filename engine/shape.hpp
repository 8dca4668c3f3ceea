// Collision shapes: a sprite's shape in its own units, and that shape placed in the room.
#pragma once

#include <array>
#include <vector>

namespace quillo {

struct Vec2 {
    double x = 0, y = 0;
};

struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// A sprite's collision shape, relative to the sprite's origin, before rotation and scale.
struct Shape {
    enum class Type { None, Rect, Circle, Polygon };
    Type type = Type::None;
    double left = 0, top = 0, right = 0, bottom = 0;  // Rect
    Vec2 centre;                                       // Circle
    double radius = 0;                                 // Circle
    std::vector<Vec2> points;                          // Polygon, convex, in order
};

// A shape as it stands in the room: a convex polygon (1 to kMaxPoints points) or a circle.
struct PlacedShape {
    static constexpr int kMaxPoints = 16;
    bool circle = false;
    bool aligned = false;  // the shape is exactly its box (an unturned rectangle, a level segment, a point)
    int count = 0;  // polygon points; 0 for an empty shape (collides with nothing)
    std::array<Vec2, kMaxPoints> points;  // only the first `count` are set
    Vec2 centre;
    double radius = 0;
    Box box;

    bool empty() const { return !circle && count == 0; }

    static PlacedShape place(const Shape& shape, double x, double y, double angleDeg, double xscale, double yscale);
    static PlacedShape segment(double x1, double y1, double x2, double y2);
    static PlacedShape rectangle(double x1, double y1, double x2, double y2);  // corners in any order
    static PlacedShape point(double x, double y);
};

// Shapes overlap when their insides meet: shapes that only touch along an edge do not.
bool shapesOverlap(const PlacedShape& a, const PlacedShape& b);
// Queries by segment, rectangle or point also count touching as meeting.
bool shapesMeet(const PlacedShape& query, const PlacedShape& shape);

// Whether two boxes share more than an edge: shapes can overlap only where their boxes do.
inline bool boxesOverlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Distance between two boxes, 0 when they overlap or touch.
double boxDistance(const Box& a, const Box& b);
double boxDistance(const Box& a, double x, double y);

}  // namespace quillo
