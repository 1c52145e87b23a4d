/*
 * Checks the arithmetic of sound: decibels to gain, the gain a source's one-shots are played with,
 * and mixed samples to 16-bit device values. The one-shot test reads its results from the
 * recording kept by the world's audio.
 */
#include <gtest/gtest.h>

#include "platform/AudioSource.h"
#include "platform/World.h"
#include "platform/sdl/SdlAudio.h"

namespace engine {
namespace {

TEST(Mixer, DecibelsToGain) {
    struct Case {
        float decibels, gain;
    };
    // Gain is 10^(dB / 20), so -20 dB gives 0.1; -80 dB and below count as silence.
    for (Case c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{-40, 0.01f}, Case{6.0206f, 2},
                   Case{-80, 0}, Case{-100, 0}})
        EXPECT_NEAR(DecibelsToGain(c.decibels), c.gain, 1e-4) << c.decibels << " dB";
}

TEST(Mixer, OneShotGainIsSourceVolumeTimesScaleTimesMixerGain) {
    World world;
    world.audio().mixer().SetFloat("soundVolume", -20);
    auto& source = world.CreateGameObject("sound").AddComponent<AudioSource>();
    source.mixerParameter = "soundVolume";
    source.setVolume(0.8f);
    auto clip = std::make_shared<AudioClip>(AudioClip{"pop", 0.2f, ""});
    source.PlayOneShot(clip, 0.5f);
    world.audio().mixer().SetFloat("soundVolume", -80);
    source.PlayOneShot(clip, 1);
    world.audio().muted = true;
    world.audio().mixer().SetFloat("soundVolume", 0);
    source.PlayOneShot(clip, 1);

    const auto& played = world.audio().recording()->played;
    // Silent and muted shots are recorded too, with gain 0. The first keeps 0.8 * 0.5 * 0.1 = 0.04
    // although the mixer changed afterwards.
    ASSERT_EQ(played.size(), 3u);
    EXPECT_NEAR(played[0].gain, 0.8f * 0.5f * 0.1f, 1e-5);
    EXPECT_EQ(played[1].gain, 0);
    EXPECT_EQ(played[2].gain, 0);
}

TEST(Mixer, DeviceSamplesRoundAndNeverWrap) {
    struct Case {
        float sample;
        Sint16 device;
    };
    // Full scale is 32767 both ways: 0.5 gives 16383.5, rounded away from zero to 16384, and 3 is
    // clamped.
    for (Case c : {Case{0, 0}, Case{0.5f, 16384}, Case{-0.5f, -16384}, Case{1, 32767}, Case{-1, -32767},
                   Case{3, 32767}, Case{-3, -32767}})
        EXPECT_EQ(SdlAudio::ToDevice(c.sample), c.device) << c.sample;
}

} // namespace
} // namespace engine
