#pragma once
// Smooth value noise for wood grain, stone, frost and cloud edges.

#include <cstdint>

#include "Vec2.h"

class Noise {
public:
    explicit Noise(std::uint32_t seed) : seed_(seed) {}

    /// Smooth noise in [0, 1) with features about one unit apart.
    float At(Vec2 p) const;
    /// Sum of `octaves` layers, each twice as fine and half as strong, normalised to [0, 1).
    float Fractal(Vec2 p, int octaves) const;

private:
    std::uint32_t seed_;
};
