/*
 * Interpolates pseudo-random values fixed to the corners of a unit lattice, and layers scaled
 * copies of that field for detail.
 */
#include "Noise.h"

#include <cmath>

#include "Random.h"

float Noise::At(Vec2 p) const {
    // Floor, unlike truncation, keeps the offsets in [0, 1) below zero: -0.25 gives cell -1 and
    // offset 0.75.
    float fx = std::floor(p.x), fy = std::floor(p.y);
    int x = static_cast<int>(fx), y = static_cast<int>(fy);
    float tx = p.x - fx, ty = p.y - fy;
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    float a = Random::Hash(x, y, seed_), b = Random::Hash(x + 1, y, seed_);
    float c = Random::Hash(x, y + 1, seed_), d = Random::Hash(x + 1, y + 1, seed_);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Noise::Fractal(Vec2 p, int octaves) const {
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += At(p + Vec2{17.3f * i, 5.1f * i}) * weight;
        total += weight;
        weight *= 0.5f;
        p = p * 2.0f;
    }
    // Three octaves weigh 1 + 0.5 + 0.25 = 1.75; at least one is needed to avoid 0 / 0.
    return sum / total;
}
