/*
 * Runs a two-integrator filter: Set derives the coefficients and Process advances the two state
 * values.
 */
#include "StateVariableFilter.h"

#include "Clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

StateVariableFilter::StateVariableFilter(double cutoff, double resonance) {
    Set(cutoff, resonance);
}

// Leaves the state untouched, so a sweep can call it between samples. The clamp keeps tan finite
// and positive.
void StateVariableFilter::Set(double cutoff, double resonance) {
    // Trapezoidal integrators: the usual form that keeps its tuning near Nyquist.
    const double g = std::tan(std::numbers::pi * std::clamp(cutoff, 10.0, 0.45 * kSampleRate) / kSampleRate);
    // Higher resonance means less damping; the floor of 0.1 avoids dividing by zero.
    damping_ = 1.0 / std::max(resonance, 0.1);
    a1_ = 1.0 / (1.0 + g * (g + damping_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

StateVariableFilter::Output StateVariableFilter::Process(double input) {
    const double v3 = input - state2_;
    const double band = a1_ * state1_ + a2_ * v3;
    const double low = state2_ + a2_ * state1_ + a3_ * v3;
    state1_ = 2.0 * band - state1_;
    state2_ = 2.0 * low - state2_;
    return {low, band, input - damping_ * band - low};
}

} // namespace soundgen
