#include "platform/AudioLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioLimiter::AudioLimiter(float ceiling, int lookaheadFrames, float releaseSeconds, int sampleRate)
    : ceiling_(ceiling),
      releaseCoefficient_(
          1.0f - std::exp(-1.0f / (std::max(releaseSeconds, 1e-4f) * static_cast<float>(sampleRate)))),
      delayed_(static_cast<size_t>(std::max(lookaheadFrames, 1)) * 2, 0.0f),
      neededGains_(static_cast<size_t>(std::max(lookaheadFrames, 1)), 1.0f) {}

void AudioLimiter::Process(float* stereo, int frames) {
    const size_t lookahead = neededGains_.size();
    lowestGain_ = gain_;
    for (int i = 0; i < frames; ++i) {
        float* frame = stereo + 2 * i;
        const float peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
        const float needed = peak > ceiling_ ? ceiling_ / peak : 1.0f;
        // The gain may never exceed what any frame still in the delay, or the one coming in, needs:
        // the frame leaving now is among them.
        float lowest = needed;
        for (float g : neededGains_)
            lowest = std::min(lowest, g);
        gain_ = std::min(gain_ + (1.0f - gain_) * releaseCoefficient_, lowest);
        lowestGain_ = std::min(lowestGain_, gain_);

        const float outLeft = delayed_[2 * next_] * gain_;
        const float outRight = delayed_[2 * next_ + 1] * gain_;
        delayed_[2 * next_] = frame[0];
        delayed_[2 * next_ + 1] = frame[1];
        neededGains_[next_] = needed;
        next_ = (next_ + 1) % lookahead;
        // Rounding in the products above may not push a sample past the ceiling.
        frame[0] = std::clamp(outLeft, -ceiling_, ceiling_);
        frame[1] = std::clamp(outRight, -ceiling_, ceiling_);
    }
}

} // namespace engine
