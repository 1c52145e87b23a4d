#pragma once
// Seeded generator for noise and scattering, so every build writes the same bytes.

#include <cstdint>
#include <string_view>

namespace soundgen {

class Random {
public:
    /// A generator that always yields the same sequence for the same seed.
    explicit Random(std::uint64_t seed);
    /// A seed derived from a clip name.
    static std::uint64_t SeedFor(std::string_view name);

    /// Uniform in [0, 1).
    double Uniform();
    /// Uniform in [low, high).
    double Uniform(double low, double high) { return low + (high - low) * Uniform(); }
    /// White noise sample in [-1, 1).
    float Noise() { return static_cast<float>(Uniform(-1.0, 1.0)); }

private:
    std::uint64_t state_;
};

} // namespace soundgen
