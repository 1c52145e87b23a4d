/*
 * Hashes clip names into seeds and turns a stepped 64-bit state into uniform doubles.
 */
#include "Random.h"

namespace soundgen {

Random::Random(std::uint64_t seed) : state_(seed) {}

std::uint64_t Random::SeedFor(std::string_view name) {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (char c : name) {
        // The cast gives the same hash whether char is signed or not.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

double Random::Uniform() {
    // splitmix64: tiny, fast and good enough for audio noise.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps 53 bits, a double's precision, so the result stays below 1.
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

} // namespace soundgen
