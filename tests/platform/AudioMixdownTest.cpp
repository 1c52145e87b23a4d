// The game's mixer: voices add up under headroom, the effects bus never passes its ceiling, the
// music bus sits under it, and starting, stopping and stacking voices never clicks or clips.

#include <gtest/gtest.h>

#include <cmath>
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
