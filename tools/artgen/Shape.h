#pragma once
// A filled region described by its signed distance (negative inside), so edges anti-alias
// exactly and outlines, glows and soft shadows come from the same shape.

#include <functional>
#include <vector>

#include "Vec2.h"

/// Axis-aligned rectangle in design space.
struct Box {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;

    Box Grown(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
    Box United(const Box& o) const;
    Box Intersected(const Box& o) const;
};

class Shape {
public:
    using Distance = std::function<float(Vec2)>;

    Shape(Distance distance, Box bounds);

    /// Signed distance in design pixels from p to the edge; negative inside.
    float DistanceAt(Vec2 p) const { return distance_(p); }
    /// Region outside which the shape is certainly empty.
    const Box& Bounds() const { return bounds_; }

    static Shape Circle(Vec2 centre, float radius);
    static Shape Ellipse(Vec2 centre, Vec2 radii);
    static Shape RoundedRect(Vec2 centre, Vec2 halfSize, float cornerRadius);
    /// Closed polygon through the points, either winding.
    static Shape Polygon(std::vector<Vec2> points);
    /// Star with `points` tips; the first tip points up.
    static Shape Star(Vec2 centre, int points, float outerRadius, float innerRadius);
    /// Line from a to b with round ends.
    static Shape Capsule(Vec2 a, Vec2 b, float radius);
    /// Capsule whose end radii differ: drops, flames, petals.
    static Shape Tapered(Vec2 a, float radiusA, Vec2 b, float radiusB);
    /// Region between two circles' intersection: a lens, used for leaves.
    static Shape Lens(Vec2 a, Vec2 b, float width);

    Shape operator|(const Shape& o) const;
    Shape operator&(const Shape& o) const;
    Shape operator-(const Shape& o) const;
    /// Union that melts the two together over `blend` pixels.
    Shape SmoothUnion(const Shape& o, float blend) const;
    /// Edge pushed outwards by d (inwards when negative); corners round.
    Shape Grown(float d) const;
    /// Band of the given width centred on the edge.
    Shape Outline(float width) const;
    Shape Moved(Vec2 offset) const;
    /// Turned by `radians` about `pivot`.
    Shape Rotated(float radians, Vec2 pivot) const;

private:
    Distance distance_;
    Box bounds_;
};
