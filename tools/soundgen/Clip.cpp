/*
 * Turns seconds into sample counts by one rounding rule, so clip lengths and mix offsets agree,
 * and layers clips by plain addition without limiting the sum.
 */
#include "Clip.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

Clip::Clip(double seconds) : samples_(SamplesFor(seconds), 0.0f) {}

std::size_t Clip::SamplesFor(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

void Clip::Mix(const Clip& other, double atSeconds, double gain) {
    const std::size_t start = SamplesFor(atSeconds);
    // Grows but never shrinks, so mixing in even a silent clip guarantees a minimum length.
    if (start + other.Size() > samples_.size()) samples_.resize(start + other.Size(), 0.0f);
    for (std::size_t i = 0; i < other.Size(); ++i)
        samples_[start + i] += static_cast<float>(other[i] * gain);
}

void Clip::Scale(double gain) {
    for (float& s : samples_)
        s = static_cast<float>(s * gain);
}

float Clip::Peak() const {
    float peak = 0.0f;
    for (float s : samples_)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

} // namespace soundgen
