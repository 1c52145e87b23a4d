/*
 * Builds shapes as a pair of distance function and bounding box, then combines them by wrapping
 * one function in another. The factories measure from p to one figure, and the operators take the
 * min or max of two distances or shift the sample point. Lambdas capture their operands by value,
 * so a result outlives the shapes it came from. Whoever adds an operation must keep the box large
 * enough for the new edge, since Bounds promises emptiness outside it.
 */
#include "Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Needs at least one point, because the box starts from the first.
Box BoundsOf(const std::vector<Vec2>& points) {
    Box box{points.front().x, points.front().y, points.front().x, points.front().y};
    for (Vec2 p : points)
        box = box.United({p.x, p.y, p.x, p.y});
    return box;
}

} // namespace

Box Box::United(const Box& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

// Boxes that do not overlap give an inverted result, with x0 > x1 or y0 > y1.
Box Box::Intersected(const Box& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

Shape::Shape(Distance distance, Box bounds) : distance_(std::move(distance)), bounds_(bounds) {}

Shape Shape::Circle(Vec2 centre, float radius) {
    return Shape([=](Vec2 p) { return (p - centre).Length() - radius; },
                 Box{centre.x, centre.y, centre.x, centre.y}.Grown(radius));
}

Shape Shape::Ellipse(Vec2 centre, Vec2 radii) {
    float inner = std::min(radii.x, radii.y);
    return Shape(
        [=](Vec2 p) {
            Vec2 q = p - centre;
            float k0 = Vec2{q.x / radii.x, q.y / radii.y}.Length();
            float k1 = Vec2{q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)}.Length();
            // An estimate that is zero on the edge. With radii 20 and 10, a point 30 right of the
            // centre has k0 = 1.5 and k1 = 0.075, giving 10. At the centre k1 is zero, so the
            // smaller radius stands in for the quotient.
            return k1 > 1e-6f ? k0 * (k0 - 1.0f) / k1 : -inner;
        },
        Box{centre.x - radii.x, centre.y - radii.y, centre.x + radii.x, centre.y + radii.y});
}

Shape Shape::RoundedRect(Vec2 centre, Vec2 halfSize, float cornerRadius) {
    // A corner larger than a half side would turn the box inside out, so it is capped: half size
    // 196 by 16 with corner 40 gives 16.
    float r = std::min({cornerRadius, halfSize.x, halfSize.y});
    return Shape(
        [=](Vec2 p) {
            Vec2 q{std::abs(p.x - centre.x) - halfSize.x + r, std::abs(p.y - centre.y) - halfSize.y + r};
            Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - r;
        },
        Box{centre.x - halfSize.x, centre.y - halfSize.y, centre.x + halfSize.x, centre.y + halfSize.y});
}

Shape Shape::Polygon(std::vector<Vec2> points) {
    // Taken before the lambda moves the points away.
    Box bounds = BoundsOf(points);
    return Shape(
        [v = std::move(points)](Vec2 p) {
            float nearest = (p - v[0]).Dot(p - v[0]);
            float sign = 1.0f;
            for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                Vec2 e = v[j] - v[i];
                Vec2 w = p - v[i];
                // Closest point on the edge, clamped to its ends. Neighbouring points must differ,
                // or the edge length divided by is zero.
                Vec2 b = w - e * std::clamp(w.Dot(e) / e.Dot(e), 0.0f, 1.0f);
                nearest = std::min(nearest, b.Dot(b));
                // Each edge crossed by a sideways ray from p flips the sign, so an odd count means
                // inside. Pairing >= with < counts a shared corner once.
                bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
                if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
            }
            return sign * std::sqrt(nearest);
        },
        bounds);
}

Shape Shape::Star(Vec2 centre, int points, float outerRadius, float innerRadius) {
    std::vector<Vec2> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at -90 degrees, which is up, and steps by half a tip: 5 points give 10 corners 36
        // degrees apart, outer and inner in turn.
        float angle = -kPi / 2.0f + kPi * static_cast<float>(i) / static_cast<float>(points);
        corners.push_back(centre + Vec2::FromAngle(angle) * (i % 2 == 0 ? outerRadius : innerRadius));
    }
    return Polygon(std::move(corners));
}

Shape Shape::Capsule(Vec2 a, Vec2 b, float radius) {
    return Shape(
        [=](Vec2 p) {
            Vec2 pa = p - a, ba = b - a;
            // The floor on the squared length turns a capsule with a equal to b into a circle.
            float h = std::clamp(pa.Dot(ba) / std::max(ba.Dot(ba), 1e-6f), 0.0f, 1.0f);
            return (pa - ba * h).Length() - radius;
        },
        Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}.Grown(radius));
}

Shape Shape::Tapered(Vec2 a, float radiusA, Vec2 b, float radiusB) {
    Vec2 axis = b - a;
    float h = axis.Length();
    Vec2 up = axis / h;
    // Sine of the angle at which the sides lean; the ends must not coincide, as h divides here.
    // Radii 10 and 6 over a length of 65 give 0.062. The max below keeps the root real when one
    // end circle swallows the other.
    float slope = (radiusA - radiusB) / h;
    float along = std::sqrt(std::max(0.0f, 1.0f - slope * slope));
    Box bounds = Box{a.x, a.y, a.x, a.y}.Grown(radiusA).United(Box{b.x, b.y, b.x, b.y}.Grown(radiusB));
    return Shape(
        [=](Vec2 p) {
            Vec2 q = p - a;
            Vec2 local{std::abs(q.Cross(up)), q.Dot(up)};
            float k = local.Dot(Vec2{-slope, along});
            if (k < 0.0f) return local.Length() - radiusA;
            if (k > along * h) return (local - Vec2{0.0f, h}).Length() - radiusB;
            return local.Dot(Vec2{along, slope}) - radiusA;
        },
        bounds);
}

Shape Shape::Lens(Vec2 a, Vec2 b, float width) {
    // Two equal circles through a and b whose overlap is `width` across at the middle.
    float half = (b - a).Length() / 2.0f;
    // For ends 80 apart and width 20, half is 40 and w is 10, so the radius is 1700 / 20 = 85 and
    // the centres sit 75 off the middle. The width must be above zero and no more than the
    // distance from a to b.
    float w = width / 2.0f;
    float radius = (half * half + w * w) / (2.0f * w);
    Vec2 middle = (a + b) / 2.0f;
    Vec2 side = Vec2{-(b - a).y, (b - a).x} / (2.0f * half);
    float offset = radius - w;
    return Circle(middle + side * offset, radius) & Circle(middle - side * offset, radius);
}

Shape Shape::operator|(const Shape& o) const {
    return Shape([a = distance_, b = o.distance_](Vec2 p) { return std::min(a(p), b(p)); },
                 bounds_.United(o.bounds_));
}

Shape Shape::operator&(const Shape& o) const {
    return Shape([a = distance_, b = o.distance_](Vec2 p) { return std::max(a(p), b(p)); },
                 bounds_.Intersected(o.bounds_));
}

Shape Shape::operator-(const Shape& o) const {
    // Negating b swaps its inside and outside. Cutting never adds area, so the left box still
    // holds.
    return Shape([a = distance_, b = o.distance_](Vec2 p) { return std::max(a(p), -b(p)); }, bounds_);
}

Shape Shape::SmoothUnion(const Shape& o, float blend) const {
    return Shape(
        [a = distance_, b = o.distance_, blend](Vec2 p) {
            float da = a(p), db = b(p);
            // Where the distances differ by blend or more this is the plain minimum. Where they
            // are equal, h is 0.5 and the result drops by blend / 4, which fills the crease; blend
            // must not be zero.
            float h = std::clamp(0.5f + 0.5f * (db - da) / blend, 0.0f, 1.0f);
            return db + (da - db) * h - blend * h * (1.0f - h);
        },
        bounds_.United(o.bounds_).Grown(blend));
}

Shape Shape::Grown(float d) const {
    return Shape([a = distance_, d](Vec2 p) { return a(p) - d; }, bounds_.Grown(std::max(d, 0.0f)));
}

Shape Shape::Outline(float width) const {
    float half = width / 2.0f;
    return Shape([a = distance_, half](Vec2 p) { return std::abs(a(p)) - half; }, bounds_.Grown(half));
}

Shape Shape::Moved(Vec2 offset) const {
    return Shape(
        [a = distance_, offset](Vec2 p) { return a(p - offset); },
        Box{bounds_.x0 + offset.x, bounds_.y0 + offset.y, bounds_.x1 + offset.x, bounds_.y1 + offset.y});
}

Shape Shape::Rotated(float radians, Vec2 pivot) const {
    Box b = bounds_;
    std::vector<Vec2> corners{{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}};
    for (Vec2& c : corners)
        c = pivot + (c - pivot).Rotated(radians);
    // The sample point turns backwards so that the shape appears turned forwards.
    return Shape([a = distance_, radians, pivot](Vec2 p) { return a(pivot + (p - pivot).Rotated(-radians)); },
                 BoundsOf(corners));
}
