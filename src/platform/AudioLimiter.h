#pragma once
// A look-ahead peak limiter: the signal is delayed by a few milliseconds, and the gain is already
// down when a peak leaves the delay, so no sample ever passes the ceiling. The gain drops at once
// (ahead of the peak, where the peak masks it) and comes back smoothly.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class AudioLimiter {
public:
    /// `ceiling` is the largest magnitude let through; `lookaheadFrames` the delay.
    AudioLimiter(float ceiling, int lookaheadFrames, float releaseSeconds, int sampleRate);

    /// Limits interleaved stereo frames in place; the output lags the input by the look-ahead.
    void Process(float* stereo, int frames);

    float ceiling() const { return ceiling_; }
    /// Gain applied to the last frame put out (1 when nothing is being held down).
    float gain() const { return gain_; }
    /// Lowest gain applied during the last Process call.
    float lowestGain() const { return lowestGain_; }

private:
    float ceiling_;
    float releaseCoefficient_;
    float gain_ = 1;
    float lowestGain_ = 1;
    std::size_t lookahead_;
    std::size_t next_ = 0;       // slot of the oldest frame, where the newest goes next
    std::vector<float> delayed_; // lookahead frames of stereo samples
    // The lowest gain needed by the delayed frames and the one coming in, kept as a rising run of
    // candidates (a ring of at most lookahead + 1): one compare or two per frame instead of a scan
    // of the whole delay, with the same minimum.
    struct Need {
        std::uint64_t frame;
        float gain;
    };
    std::vector<Need> needs_;
    std::size_t needsFront_ = 0;
    std::size_t needsCount_ = 0;
    std::uint64_t frame_; // number of the frame coming in

    float LowestNeedWith(float needed);
};

} // namespace engine
