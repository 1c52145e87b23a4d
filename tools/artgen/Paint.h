#pragma once
// What a shape is filled with: a solid colour or a colour that varies over the sprite.

#include <functional>

#include "Gradient.h"
#include "Rgba.h"
#include "Vec2.h"

class Paint {
public:
    using Function = std::function<Rgba(Vec2)>;

    /// Solid colour (implicit so a colour can be passed wherever a paint is expected).
    Paint(Rgba solid);
    /// Any colour function of the design-space point.
    explicit Paint(Function function);

    /// Colour at a design-space point.
    Rgba At(Vec2 p) const { return function_ ? function_(p) : solid_; }

    /// Gradient along the line from `from` (t = 0) to `to` (t = 1).
    static Paint Linear(Vec2 from, Vec2 to, Gradient gradient);
    /// Gradient by distance from `centre`, t = 1 at `radius`.
    static Paint Radial(Vec2 centre, float radius, Gradient gradient);
    /// Elliptic radial gradient, t = 1 on the ellipse with the given radii.
    static Paint Radial(Vec2 centre, Vec2 radii, Gradient gradient);

private:
    Rgba solid_;
    Function function_;
};
