/*
 * Checks when SoundBase lets a clip play, by counting clip names in the world's audio recording.
 * Each test gets a fresh world holding one SoundBase, hands it named clips, advances frames by
 * hand and compares counts, so it matters how many frames run between two calls. Null clips, the
 * JSON clip catalogue and a duplicate component are covered too.
 */
#include <gtest/gtest.h>

#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "ui/SoundBase.h"

namespace {

SoundBase::Clip Clip(const std::string& name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    return clip;
}

class SoundBaseTest : public ::testing::Test {
protected:
    SoundBaseTest() {
        // The object stays inactive while both components are added, so by the time it is switched
        // on the AudioSource is already beside SoundBase.
        engine::GameObject& object = world.CreateGameObject("SoundBase");
        object.SetActive(false);
        object.AddComponent<engine::AudioSource>();
        sound = &object.AddComponent<SoundBase>();
        object.SetActive(true);
    }
    int Played(const std::string& name) { return world.audio().recording()->Count(name); }

    engine::World world;
    SoundBase* sound;
};

TEST_F(SoundBaseTest, FallingBubblesSoundAtMostTwiceASecond) {
    sound->ballFall = Clip("ballFall");
    for (int i = 0; i < 10; ++i) {
        sound->PlayBallFall();
        world.RunFrames(2);
    }
    // The ten calls fall on frames 0 to 18, under a third of a second at 60 frames a second; the
    // 20 frames below bring the last call to frame 40, past the half second.
    EXPECT_EQ(Played("ballFall"), 1);
    world.RunFrames(20);
    sound->PlayBallFall();
    EXPECT_EQ(Played("ballFall"), 2);
}

TEST_F(SoundBaseTest, LimitedSoundsPlayOncePerClipAndFrame) {
    auto a = Clip("a"), b = Clip("b");
    sound->PlayLimitSound(a);
    sound->PlayLimitSound(a);
    sound->PlayLimitSound(b);
    EXPECT_EQ(Played("a"), 1);
    EXPECT_EQ(Played("b"), 1);
    world.RunFrames(2);
    sound->PlayLimitSound(a);
    EXPECT_EQ(Played("a"), 2);
}

TEST_F(SoundBaseTest, MissingClipsPlayNothing) {
    sound->swish.resize(1);  // a list shorter than the index asked for
    sound->PlaySound(nullptr);
    sound->PlayLimitSound(nullptr);
    sound->PlaySound(SoundBase::At(sound->swish, 1));
    EXPECT_TRUE(world.audio().recording()->played.empty());
}

TEST_F(SoundBaseTest, ClipsAreAssignedByRole) {
    engine::LogCapture log;
    EXPECT_TRUE(
        sound->LoadClips(R"({"clips": {"c1": {"seconds": 0.1, "role": "click"}, "x": {"role": "nothing"}},
                                     "lists": {"swish": ["s1", "s2"], "unknown": ["u"]}})"));
    EXPECT_EQ(sound->swish.size(), 2u);
    EXPECT_FALSE(sound->LoadClips("{broken"));
    EXPECT_TRUE(log.HasFragment("could not be parsed"));
}

TEST_F(SoundBaseTest, ASecondPlayerRemovesItself) {
    // The Ref turns false once its object is destroyed, where a plain reference would dangle.
    engine::Ref<engine::GameObject> second(world.CreateGameObject("SoundBase 2"));
    second->AddComponent<SoundBase>();
    world.Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(SoundBase::Instance(), sound);
}

} // namespace
