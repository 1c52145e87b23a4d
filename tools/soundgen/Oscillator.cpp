/*
 * Advances a phase kept within 0 to 1 and shapes it into a wave, one sample per call; pitch may
 * change on each call without a jump in phase.
 */
#include "Oscillator.h"

#include "Clip.h"

#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

// Polynomial band-limited step: rounds the corners of a jump over one sample.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

double Oscillator::Next(double hertz) {
    const double dt = hertz / kSampleRate;
    double value = 0.0;
    switch (waveform_) {
    case Waveform::Sine:
        value = std::sin(2.0 * std::numbers::pi * phase_);
        break;
    case Waveform::Triangle:
        value = 4.0 * std::fabs(phase_ - 0.5) - 1.0;
        break;
    case Waveform::Square:
        // The second correction is shifted half a cycle to round the falling edge. At phase 0 the
        // result is 1 - 1 = 0, midway through the jump.
        value =
            (phase_ < 0.5 ? 1.0 : -1.0) + PolyBlep(phase_, dt) - PolyBlep(std::fmod(phase_ + 0.5, 1.0), dt);
        break;
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return value;
}

} // namespace soundgen
