#pragma once
// Small room: parallel damped combs into series allpasses. Enough to give clips some air.

#include <cstddef>
#include <vector>

namespace soundgen {

class Reverb {
public:
    /// roomSize 0..1 lengthens the tail; damping 0..1 darkens it.
    Reverb(double roomSize, double damping);
    /// The wet signal for one input sample.
    double Process(double input);

private:
    struct DelayLine {
        std::vector<float> samples;
        std::size_t position = 0;
        double store = 0.0;
    };

    std::vector<DelayLine> combs_;
    std::vector<DelayLine> allpasses_;
    double feedback_;
    double damping_;
};

} // namespace soundgen
