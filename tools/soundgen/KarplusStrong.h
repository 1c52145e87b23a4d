#pragma once
// Plucked string: a burst of noise circulating in a tuned, slowly damped delay line.

#include "Clip.h"

namespace soundgen {

class Random;

class KarplusStrong {
public:
    /// A string tuned to hertz that fades by 60 dB over ringSeconds; brightness 0..1 colours the pluck.
    KarplusStrong(double hertz, double ringSeconds, double brightness);
    /// Renders one pluck of the given length.
    Clip Pluck(double seconds, Random& random) const;

private:
    double delay_;
    double feedback_;
    double brightness_;
};

} // namespace soundgen
