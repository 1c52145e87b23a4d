#pragma once
// 2D point in sprite design space: pixels of the nominal sprite, x right, y down.

#include <cmath>

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float k) const { return {x * k, y * k}; }
    Vec2 operator/(float k) const { return {x / k, y / k}; }
    float Dot(Vec2 o) const { return x * o.x + y * o.y; }
    float Cross(Vec2 o) const { return x * o.y - y * o.x; }
    float Length() const { return std::sqrt(x * x + y * y); }
    /// This vector turned by `radians` (clockwise on screen, since y points down).
    Vec2 Rotated(float radians) const {
        float c = std::cos(radians), s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    /// Unit vector at `radians` from the +x axis.
    static Vec2 FromAngle(float radians) { return {std::cos(radians), std::sin(radians)}; }
};
