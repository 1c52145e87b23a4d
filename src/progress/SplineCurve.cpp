/*
 * Evaluates the cubic over its four control points; at t = 0 only p1 * 2 is left, halved to p1.
 */
#include "progress/SplineCurve.h"

using engine::Vector2;

Vector2 SplineCurve::GetPoint(float t) const {
    const Vector2& p0 = _points[0];
    const Vector2& p1 = _points[1];
    const Vector2& p2 = _points[2];
    const Vector2& p3 = _points[3];
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5f;
}
