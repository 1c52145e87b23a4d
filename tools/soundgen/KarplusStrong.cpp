#include "KarplusStrong.h"

#include "OnePoleFilter.h"
#include "Random.h"

#include <cmath>

namespace soundgen {
namespace {

// Linear interpolation into the already rendered output, which doubles as the delay line.
double ReadBack(const Clip& out, double position) {
    if (position < 0.0) return 0.0;
    const auto index = static_cast<std::size_t>(position);
    const double fraction = position - static_cast<double>(index);
    const double next = index + 1 < out.Size() ? out[index + 1] : 0.0;
    return out[index] * (1.0 - fraction) + next * fraction;
}

} // namespace

KarplusStrong::KarplusStrong(double hertz, double ringSeconds, double brightness)
    // The two-point average in the loop adds half a sample of delay.
    : delay_(kSampleRate / hertz - 0.5), feedback_(std::pow(10.0, -3.0 / (hertz * ringSeconds))),
      brightness_(brightness) {}

Clip KarplusStrong::Pluck(double seconds, Random& random) const {
    Clip out(seconds);
    OnePoleFilter pluckTone(OnePoleFilter::Mode::LowPass, 400.0 + 5000.0 * brightness_);
    const auto burst = static_cast<std::size_t>(delay_);
    for (std::size_t n = 0; n < out.Size(); ++n) {
        const double excitation = n < burst ? pluckTone.Process(random.Noise()) : 0.0;
        const double position = static_cast<double>(n) - delay_;
        const double loop = 0.5 * (ReadBack(out, position) + ReadBack(out, position - 1.0));
        out[n] = static_cast<float>(excitation + feedback_ * loop);
    }
    return out;
}

} // namespace soundgen
