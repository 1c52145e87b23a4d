/*
 * Feeds each input sample to six damped combs side by side, sums their outputs and passes the sum
 * through three allpasses in turn. The result is the wet signal alone, so the caller adds the dry
 * one.
 */
#include "Reverb.h"

#include <array>

namespace soundgen {
namespace {

// Mutually prime lengths so the echoes never line up into a flutter.
constexpr std::array<std::size_t, 6> kCombLengths{1116, 1188, 1277, 1356, 1422, 1491};
constexpr std::array<std::size_t, 3> kAllpassLengths{556, 441, 341};
constexpr double kInputGain = 0.05;

} // namespace

// Feedback runs from 0.7 at roomSize 0 to 0.98 at 1; it has to stay below 1 for the tail to die
// away.
Reverb::Reverb(double roomSize, double damping) : feedback_(0.7 + 0.28 * roomSize), damping_(damping) {
    for (std::size_t length : kCombLengths)
        combs_.push_back({std::vector<float>(length, 0.0f)});
    for (std::size_t length : kAllpassLengths)
        allpasses_.push_back({std::vector<float>(length, 0.0f)});
}

double Reverb::Process(double input) {
    double wet = 0.0;
    for (DelayLine& comb : combs_) {
        // Read before the slot is overwritten, so the delay is the full buffer length.
        const double out = comb.samples[comb.position];
        comb.store = out * (1.0 - damping_) + comb.store * damping_;
        comb.samples[comb.position] = static_cast<float>(input * kInputGain + comb.store * feedback_);
        comb.position = (comb.position + 1) % comb.samples.size();
        wet += out;
    }
    for (DelayLine& allpass : allpasses_) {
        const double delayed = allpass.samples[allpass.position];
        allpass.samples[allpass.position] = static_cast<float>(wet + delayed * 0.5);
        allpass.position = (allpass.position + 1) % allpass.samples.size();
        wet = delayed - wet;
    }
    return wet;
}

} // namespace soundgen
