#pragma once
// Seeded pseudo-random numbers (splitmix64) so textures come out the same on every build.

#include <cstdint>

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    /// Next raw 64-bit value.
    std::uint64_t Next();
    /// Uniform float in [0, 1).
    float Unit();
    /// Uniform float in [low, high).
    float Range(float low, float high) { return low + (high - low) * Unit(); }

    /// Stateless hash of a lattice point, uniform in [0, 1).
    static float Hash(int x, int y, std::uint32_t seed);

private:
    std::uint64_t state_;
};
