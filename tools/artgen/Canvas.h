#pragma once
// Premultiplied float RGBA pixels, drawn in design pixels and stored `supersample` times finer;
// Pixels() box-filters back to the nominal size.

#include <cstdint>
#include <vector>

#include "Paint.h"
#include "Shape.h"

class Canvas {
public:
    Canvas(int width, int height, int supersample = 1);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Vec2 Centre() const { return {width_ / 2.0f, height_ / 2.0f}; }
    /// The whole sprite as a shape.
    Shape Frame() const;

    /// Composites the paint "over" wherever the shape covers; `softness` widens the edge
    /// ramp to that many design pixels each side (soft shadows, glows).
    void Fill(const Shape& shape, const Paint& paint, float softness = 0.0f, float opacity = 1.0f);

    /// Nominal-size straight-alpha RGBA8 pixels, row 0 at the top.
    std::vector<std::uint8_t> Pixels() const;

private:
    struct Pixel {
        float r, g, b, a;
    };

    template <typename Visit> void ForEachSample(const Box& box, Visit visit);
    float Coverage(float distance, float softness) const;

    int width_;
    int height_;
    int supersample_;
    int storedWidth_;
    int storedHeight_;
    std::vector<Pixel> pixels_;
};
