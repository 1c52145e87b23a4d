#pragma once
// Resonant two-pole filter with low, band and high outputs; stays stable while swept.

namespace soundgen {

class StateVariableFilter {
public:
    struct Output {
        double low;
        double band;
        double high;
    };

    /// A filter with its centre at cutoff hertz and the given resonance (0.5 is soft, 10 rings).
    StateVariableFilter(double cutoff, double resonance);
    /// Moves the centre frequency and resonance.
    void Set(double cutoff, double resonance);
    /// Filters one sample.
    Output Process(double input);

private:
    double damping_ = 0.0;
    double a1_ = 0.0;
    double a2_ = 0.0;
    double a3_ = 0.0;
    double state1_ = 0.0;
    double state2_ = 0.0;
};

} // namespace soundgen
