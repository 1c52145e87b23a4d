#include "platform/AudioLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioLimiter::AudioLimiter(float ceiling, int lookaheadFrames, float releaseSeconds, int sampleRate)
    : ceiling_(ceiling),
      releaseCoefficient_(
          1.0f - std::exp(-1.0f / (std::max(releaseSeconds, 1e-4f) * static_cast<float>(sampleRate)))),
      lookahead_(static_cast<size_t>(std::max(lookaheadFrames, 1))), delayed_(lookahead_ * 2, 0.0f),
      needs_(lookahead_ + 1), frame_(lookahead_) {
    // The delay starts silent: its frames need no reduction.
    needs_[0] = {frame_ - 1, 1.0f};
    needsCount_ = 1;
}

float AudioLimiter::LowestNeedWith(float needed) {
    const size_t size = needs_.size();
    // The frame leaving the delay now still counts; the one before it no longer does.
    while (needsCount_ > 0 && needs_[needsFront_].frame + lookahead_ < frame_) {
        needsFront_ = (needsFront_ + 1) % size;
        --needsCount_;
    }
    // A candidate no lower than the newcomer can never be the lowest again.
    while (needsCount_ > 0 && needs_[(needsFront_ + needsCount_ - 1) % size].gain >= needed)
        --needsCount_;
    needs_[(needsFront_ + needsCount_) % size] = {frame_, needed};
    ++needsCount_;
    ++frame_;
    return needs_[needsFront_].gain;
}

void AudioLimiter::Process(float* stereo, int frames) {
    lowestGain_ = gain_;
    for (int i = 0; i < frames; ++i) {
        float* frame = stereo + 2 * i;
        const float peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
        const float needed = peak > ceiling_ ? ceiling_ / peak : 1.0f;
        // The gain may never exceed what any frame still in the delay, or the one coming in, needs:
        // the frame leaving now is among them.
        gain_ = std::min(gain_ + (1.0f - gain_) * releaseCoefficient_, LowestNeedWith(needed));
        lowestGain_ = std::min(lowestGain_, gain_);

        const float outLeft = delayed_[2 * next_] * gain_;
        const float outRight = delayed_[2 * next_ + 1] * gain_;
        delayed_[2 * next_] = frame[0];
        delayed_[2 * next_ + 1] = frame[1];
        next_ = (next_ + 1) % lookahead_;
        // Rounding in the products above may not push a sample past the ceiling.
        frame[0] = std::clamp(outLeft, -ceiling_, ceiling_);
        frame[1] = std::clamp(outRight, -ceiling_, ceiling_);
    }
}

} // namespace engine
