/*
 * Turns points into gradient positions inside closures that own copies of their gradient and
 * geometry, so a paint can outlive the arguments it was built from.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <utility>

Paint::Paint(Rgba solid) : solid_(solid) {}

Paint::Paint(Function function) : function_(std::move(function)) {}

Paint Paint::Linear(Vec2 from, Vec2 to, Gradient gradient) {
    Vec2 axis = to - from;
    // With coinciding ends the floor avoids dividing by zero, and t is 0 everywhere.
    float inverseLengthSquared = 1.0f / std::max(axis.Dot(axis), 1e-6f);
    return Paint([=](Vec2 p) { return gradient.At((p - from).Dot(axis) * inverseLengthSquared); });
}

Paint Paint::Radial(Vec2 centre, float radius, Gradient gradient) {
    return Radial(centre, Vec2{radius, radius}, std::move(gradient));
}

Paint Paint::Radial(Vec2 centre, Vec2 radii, Gradient gradient) {
    return Paint([=](Vec2 p) {
        Vec2 q = p - centre;
        return gradient.At(Vec2{q.x / radii.x, q.y / radii.y}.Length());
    });
}
