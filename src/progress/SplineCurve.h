#pragma once
// One segment of a uniform Catmull-Rom curve: from the second control point (t = 0) to the
// third (t = 1).

#include <array>

#include "platform/Math.h"

class SplineCurve {
public:
    void ApplyPoints(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3) {
        _points = {p0, p1, p2, p3};
    }
    engine::Vector2 GetPoint(float t) const;

private:
    std::array<engine::Vector2, 4> _points{};
};
