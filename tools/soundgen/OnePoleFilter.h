#pragma once
// Gentle 6 dB/octave filter, for taming brightness and removing rumble.

namespace soundgen {

class OnePoleFilter {
public:
    enum class Mode { LowPass, HighPass };
    /// A filter of the given mode with its corner at cutoff hertz.
    OnePoleFilter(Mode mode, double cutoff);
    /// Moves the corner frequency.
    void SetCutoff(double cutoff);
    /// Filters one sample.
    double Process(double input);

private:
    Mode mode_;
    double coefficient_ = 0.0;
    double low_ = 0.0;
};

} // namespace soundgen
