// The game's mixer: voices add up under headroom, the effects bus never passes its ceiling, the
// music bus sits under it, and starting, stopping and stacking voices never clicks or clips.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/AudioLimiter.h"
#include "platform/AudioMixdown.h"

namespace engine {
namespace {

constexpr int kRate = 44100;

// A mono tone at a peak level, `seconds` long.
std::shared_ptr<const AudioSamples> Tone(float peak, float seconds, float hertz = 440) {
    auto tone = std::make_shared<AudioSamples>();
    tone->sampleRate = kRate;
    tone->data.resize(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < tone->data.size(); ++i)
        tone->data[i] =
            peak * std::sin(2 * std::numbers::pi_v<float> * hertz * static_cast<float>(i) / kRate);
    return tone;
}

std::vector<float> Render(AudioMixdown& mix, float seconds) {
    std::vector<float> out(static_cast<size_t>(seconds * kRate) * 2);
    // In device-sized blocks, as the device thread asks for them.
    for (size_t at = 0; at < out.size(); at += 2048)
        mix.Render(out.data() + at, static_cast<int>(std::min<size_t>(2048, out.size() - at) / 2));
    return out;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

// Largest jump between neighbouring samples of one channel: a click shows as a jump.
float LargestStep(const std::vector<float>& stereo) {
    float step = 0;
    for (size_t i = 2; i < stereo.size(); ++i)
        step = std::max(step, std::fabs(stereo[i] - stereo[i - 2]));
    return step;
}

TEST(AudioLimiterTest, HoldsEveryPeakToTheCeilingAndLetsQuietSoundThroughLate) {
    constexpr int kLookahead = 64;
    AudioLimiter limiter(0.5f, kLookahead, 0.05f, kRate);
    constexpr int kFrames = 20000; // the burst, then many release times of quiet
    std::vector<float> signal(2 * kFrames, 0.0f);
    for (int i = 0; i < kFrames; ++i) {
        // Quiet, then a burst of single-frame spikes of twice the ceiling, then quiet again.
        float s = 0.2f * std::sin(static_cast<float>(i) * 0.05f);
        if (i >= 2000 && i < 3000 && i % 37 == 0) s = (i % 2 ? 1.0f : -1.0f);
        signal[2 * i] = s;
        signal[2 * i + 1] = -s;
    }
    std::vector<float> out = signal;
    limiter.Process(out.data(), kFrames);

    EXPECT_LE(Peak(out), 0.5f);
    // Before the burst the quiet part comes out unchanged, one look-ahead later.
    for (int i = kLookahead; i < 2000; ++i)
        ASSERT_FLOAT_EQ(out[2 * i], signal[2 * (i - kLookahead)]) << i;
    // Long after it the gain is back: the quiet part again comes out as it went in.
    EXPECT_NEAR(out[2 * (kFrames - 1)], signal[2 * (kFrames - 1 - kLookahead)], 1e-3f);
    EXPECT_NEAR(limiter.gain(), 1.0f, 1e-3f);
}

// The gain a limiter may apply to the frame leaving its delay, found the slow way: the lowest
// that any frame in the delay or the one coming in needs.
std::vector<float> GainsByScan(const std::vector<float>& stereo, float ceiling, int lookahead,
                               float release) {
    const float coefficient = 1.0f - std::exp(-1.0f / (release * kRate));
    std::vector<float> needs(static_cast<size_t>(lookahead), 1.0f), gains;
    float gain = 1;
    for (size_t i = 0; 2 * i < stereo.size(); ++i) {
        float peak = std::max(std::fabs(stereo[2 * i]), std::fabs(stereo[2 * i + 1]));
        float needed = peak > ceiling ? ceiling / peak : 1.0f, lowest = needed;
        for (float g : needs)
            lowest = std::min(lowest, g);
        gain = std::min(gain + (1.0f - gain) * coefficient, lowest);
        needs[i % needs.size()] = needed;
        gains.push_back(gain);
    }
    return gains;
}

TEST(AudioLimiterTest, EachFrameGetsTheGainItsWholeDelayNeedsInBlocksOfAnySize) {
    struct Case {
        int lookahead;
        int block;
    };
    for (Case c : {Case{1, 1}, Case{2, 7}, Case{64, 512}, Case{64, 1}, Case{300, 1024}}) {
        // Peaks at random, falling (each frame let through louder than the last), rising, and quiet.
        std::vector<float> signal(2 * 6000);
        std::uint32_t state = 12345;
        for (size_t i = 0; 2 * i < signal.size(); ++i) {
            state = state * 1664525u + 1013904223u;
            float random = static_cast<float>(state >> 8) / (1 << 24) * 2.0f;
            float along = static_cast<float>(i % 400) / 400.0f;
            float s = std::array<float, 4>{random, 2.0f - 1.5f * along, 0.5f + 1.5f * along,
                                           0.3f * std::sin(static_cast<float>(i) * 0.01f)}[(i / 400) % 4];
            signal[2 * i] = s;
            signal[2 * i + 1] = -0.5f * s;
        }
        const std::vector<float> expected = GainsByScan(signal, 0.5f, c.lookahead, 0.02f);
        AudioLimiter limiter(0.5f, c.lookahead, 0.02f, kRate);
        std::vector<float> out = signal;
        for (size_t at = 0; 2 * at < out.size(); at += static_cast<size_t>(c.block)) {
            int frames = static_cast<int>(std::min<size_t>(c.block, out.size() / 2 - at));
            limiter.Process(out.data() + 2 * at, frames);
            ASSERT_EQ(limiter.gain(), expected[at + frames - 1])
                << "look-ahead " << c.lookahead << ", block " << c.block << ", frame " << at + frames - 1;
        }
        for (size_t i = static_cast<size_t>(c.lookahead); 2 * i < out.size(); ++i) {
            float in = signal[2 * (i - c.lookahead)] * expected[i];
            ASSERT_EQ(out[2 * i], std::clamp(in, -0.5f, 0.5f))
                << "look-ahead " << c.lookahead << ", frame " << i;
        }
    }
}

TEST(AudioMixdownTest, ASingleEffectComesOutAtTheBusGain) {
    AudioMixdown mix;
    auto tone = Tone(0.5f, 0.2f);
    mix.StartOneShot(tone, 0.8f);
    std::vector<float> out = Render(mix, 0.3f);
    // Both channels carry the mono clip, scaled by the voice's and the bus's gain.
    EXPECT_NEAR(Peak(out), 0.5f * 0.8f * AudioMixdown::kEffectsGain, 1e-3f);
    EXPECT_EQ(mix.meter().limitedFrames, 0);
    EXPECT_EQ(mix.VoiceCount(), 0) << "a one-shot ends with its clip";
}

// However many loud voices start at once, over loud music, the output stays below full scale.
TEST(AudioMixdownTest, ALoudPileOfEffectsOverMusicNeverReachesFullScale) {
    AudioMixdown mix;
    mix.StartVoice(1, Tone(1.0f, 1.0f, 110), 1.0f, true);
    auto bang = Tone(1.0f, 0.3f, 220);
    for (int i = 0; i < 60; ++i)
        mix.StartOneShot(i % 2 ? bang : Tone(1.0f, 0.3f, 330 + 10.0f * static_cast<float>(i)), 1.12f);
    EXPECT_LE(mix.VoiceCount(), 2 * AudioMixdown::kMaxVoices);
    std::vector<float> out = Render(mix, 1.0f);

    EXPECT_LE(Peak(out), AudioMixdown::kEffectsCeiling + AudioMixdown::kMusicGain);
    EXPECT_LT(Peak(out), 32767.0f / 32768.0f);
    EXPECT_GT(mix.meter().effectsPeak, 1.0f) << "the pile is loud enough to clip without the limiter";
    EXPECT_GT(mix.meter().limitedFrames, 0);
}

TEST(AudioMixdownTest, CopiesOfOneClipAndVoicesBeyondTheLimitMakeWay) {
    AudioMixdown mix;
    auto same = Tone(0.3f, 2.0f);
    for (int i = 0; i < 10; ++i)
        mix.StartOneShot(same, 1.0f);
    Render(mix, 0.05f); // the copies that made way have faded out
    EXPECT_EQ(mix.VoiceCount(), AudioMixdown::kMaxCopiesOfAClip);

    for (int i = 0; i < 50; ++i)
        mix.StartOneShot(Tone(0.3f, 2.0f, 200 + static_cast<float>(i)), 1.0f);
    Render(mix, 0.05f);
    EXPECT_EQ(mix.VoiceCount(), AudioMixdown::kMaxVoices);
}

TEST(AudioMixdownTest, MusicFadesInLoopsAndStopsWithoutAClick) {
    AudioMixdown mix;
    auto loop = Tone(1.0f, 0.1f, 100); // ten whole periods: the loop's seam is smooth
    mix.StartVoice(7, loop, 1.0f, true);
    std::vector<float> start = Render(mix, 0.5f);
    EXPECT_LT(std::fabs(start[2 * 100]), 0.01f) << "a loop comes in softly";
    EXPECT_NEAR(Peak(start), AudioMixdown::kMusicGain, 1e-3f);
    EXPECT_EQ(mix.VoiceCount(), 1) << "a loop outlives its clip";

    mix.SetGain(7, 0.2f);
    mix.Stop(7);
    std::vector<float> stop = Render(mix, 0.2f);
    EXPECT_EQ(mix.VoiceCount(), 0);
    // A full-scale 100 Hz sine moves at most 2*pi*100/44100 of its peak per sample.
    EXPECT_LT(LargestStep(stop),
              2 * std::numbers::pi_v<float> * 100 / kRate * AudioMixdown::kMusicGain * 1.1f);
    EXPECT_EQ(Peak(std::vector<float>(stop.end() - 200, stop.end())), 0.0f);
}

} // namespace
} // namespace engine
