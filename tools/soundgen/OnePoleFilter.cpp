/*
 * Follows the input with a smoothed value; high-pass mode returns what the smoothing leaves out.
 * Moving the cutoff keeps that value, so sweeps stay continuous.
 */
#include "OnePoleFilter.h"

#include "Clip.h"

#include <cmath>
#include <numbers>

namespace soundgen {

OnePoleFilter::OnePoleFilter(Mode mode, double cutoff) : mode_(mode) {
    SetCutoff(cutoff);
}

void OnePoleFilter::SetCutoff(double cutoff) {
    coefficient_ = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / kSampleRate);
}

double OnePoleFilter::Process(double input) {
    low_ += coefficient_ * (input - low_);
    return mode_ == Mode::LowPass ? low_ : input - low_;
}

} // namespace soundgen
