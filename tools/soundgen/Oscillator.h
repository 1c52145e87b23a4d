#pragma once
// Phase-accumulating oscillator; the square wave is band-limited so high notes do not alias.

namespace soundgen {

enum class Waveform { Sine, Triangle, Square };

class Oscillator {
public:
    /// An oscillator of the given shape starting at phase (0..1).
    explicit Oscillator(Waveform waveform, double phase = 0.0) : waveform_(waveform), phase_(phase) {}
    /// Next sample at the given frequency in hertz; the frequency may change every sample.
    double Next(double hertz);

private:
    Waveform waveform_;
    double phase_;
};

} // namespace soundgen
