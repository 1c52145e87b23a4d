#pragma once
// The one seeded random source of a world; the same seed gives the same run.

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    /// Integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    /// Float in [min, max], both ends included.
    float Range(float min, float max);
    /// Float in [0, 1], both ends included.
    float Value() { return Range(0.0f, 1.0f); }
    std::uint32_t NextUInt();

    /// Where the sequence stands, to carry a run on elsewhere (a replay starting mid-session).
    struct State {
        std::uint64_t state = 0;
        std::uint64_t increment = 0;
    };
    State GetState() const { return {state_, increment_}; }
    void SetState(State s) {
        state_ = s.state;
        increment_ = s.increment | 1u;
    }

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

} // namespace engine
