#include "Mastering.h"

#include "OnePoleFilter.h"
#include "StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

constexpr double kTopCutoff = 5500.0; // small speakers turn anything above into hiss
// Two stages with these resonances make a flat fourth-order low-pass that falls 24 dB an octave.
constexpr double kTopResonanceA = 0.541;
constexpr double kTopResonanceB = 1.307;
constexpr double kRumbleCutoff = 30.0;
constexpr double kFadeInSeconds = 0.004;
constexpr double kFadeOutSeconds = 0.012;

class ToneShaper {
public:
    float Process(float s) {
        return static_cast<float>(rumble_.Process(topB_.Process(topA_.Process(s).low).low));
    }

private:
    StateVariableFilter topA_{kTopCutoff, kTopResonanceA};
    StateVariableFilter topB_{kTopCutoff, kTopResonanceB};
    OnePoleFilter rumble_{OnePoleFilter::Mode::HighPass, kRumbleCutoff};
};

void Normalise(Clip& clip) {
    const float peak = clip.Peak();
    if (peak > 0.0f) clip.Scale(kTargetPeak / peak);
}

// Raised-cosine ramps: no corner at either end, so no click.
void Fade(Clip& clip) {
    const std::size_t size = clip.Size();
    const std::size_t fadeIn = std::min(Clip::SamplesFor(kFadeInSeconds), size);
    const std::size_t fadeOut = std::min(Clip::SamplesFor(kFadeOutSeconds), size);
    for (std::size_t i = 0; i < fadeIn; ++i)
        clip[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / fadeIn));
    for (std::size_t i = 0; i < fadeOut; ++i)
        clip[size - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / fadeOut));
}

// The gentlest rising zero crossing near the start: both samples either side of the seam end up
// close to zero. A rotation of a loop is still the same loop.
std::size_t ZeroCrossingNearStart(const Clip& clip) {
    const std::size_t search = std::min(Clip::SamplesFor(0.05), clip.Size());
    std::size_t best = 0;
    float bestStep = clip.Size() > 0 ? 2.0f * std::fabs(clip[0]) : 0.0f;
    for (std::size_t i = 1; i < search; ++i) {
        const float step = clip[i] - clip[i - 1];
        if (clip[i - 1] < 0.0f && clip[i] >= 0.0f && step < bestStep) {
            best = i;
            bestStep = step;
        }
    }
    return best;
}

} // namespace

void FinishEffect(Clip& clip) {
    ToneShaper shaper;
    for (float& s : clip.Samples())
        s = shaper.Process(s);
    Fade(clip);
    Normalise(clip);
}

void FinishLoop(Clip& clip) {
    // The first pass only settles the filters on the loop's end, so the seam is filtered like any other spot.
    ToneShaper shaper;
    for (float s : clip.Samples())
        shaper.Process(s);
    for (float& s : clip.Samples())
        s = shaper.Process(s);
    Normalise(clip);
    auto& samples = clip.Samples();
    std::rotate(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(ZeroCrossingNearStart(clip)),
                samples.end());
}

} // namespace soundgen
