#pragma once
// A mono clip of floating-point samples; everything the synth renders ends up in one.

#include <cstddef>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 44100;

class Clip {
public:
    /// A silent clip of the given length.
    explicit Clip(double seconds = 0.0);
    /// Number of whole samples in the given time.
    static std::size_t SamplesFor(double seconds);

    /// Number of samples.
    std::size_t Size() const { return samples_.size(); }
    /// Length in seconds.
    double Seconds() const { return static_cast<double>(samples_.size()) / kSampleRate; }
    float& operator[](std::size_t i) { return samples_[i]; }
    float operator[](std::size_t i) const { return samples_[i]; }

    /// Adds other, scaled by gain, from atSeconds on; grows when other runs past the end.
    void Mix(const Clip& other, double atSeconds, double gain = 1.0);
    /// Multiplies every sample by gain.
    void Scale(double gain);
    /// Largest absolute sample value.
    float Peak() const;

    /// The samples themselves.
    std::vector<float>& Samples() { return samples_; }
    /// The samples themselves.
    const std::vector<float>& Samples() const { return samples_; }

private:
    std::vector<float> samples_;
};

} // namespace soundgen
