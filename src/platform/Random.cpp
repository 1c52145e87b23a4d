/*
 * Produces a seeded 32-bit sequence and maps it onto integer and float ranges. Both ranges draw
 * from NextUInt, so one shared state decides every result and an extra draw shifts all later ones.
 */
#include "platform/Random.h"

namespace engine {

// PCG32: small, fast and the same on every platform, unlike the standard distributions.
void Random::Seed(std::uint64_t seed) {
    state_ = 0;
    increment_ = (seed << 1u) | 1u;
    NextUInt();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    NextUInt();
}

std::uint32_t Random::NextUInt() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns an undefined shift by 32, at rot 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Goes through 64 bits because the distance between two ints can exceed an int.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    std::uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    std::uint32_t r;
    do {
        r = NextUInt();
    } while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + r % span);
}

float Random::Range(float min, float max) {
    constexpr std::uint32_t kSteps = (1u << 24) - 1;
    // A float holds 24 bits exactly, and dividing by 2^24 - 1 lets unit reach 1.
    float unit = static_cast<float>(NextUInt() >> 8) / static_cast<float>(kSteps);
    return min + (max - min) * unit;
}

} // namespace engine
