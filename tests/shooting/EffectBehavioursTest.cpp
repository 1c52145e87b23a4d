/*
 * Drives effect components frame by frame in a bare world and checks their timed or event-driven
 * results. Time moves only through the frame calls, so an expected moment is a count of frames or
 * a sum of frame lengths.
 */
#include <gtest/gtest.h>

#include "platform/World.h"
#include "shooting/AutoDestroy.h"
#include "shooting/OnDestroyEvent.h"
#include "shooting/RotMy.h"

using namespace engine;

TEST(EffectBehaviours, AutoDestroyRemovesTheObjectOneSecondAfterItWasShownEvenWhenHidden) {
    World world;
    auto& effect = world.CreateGameObject("effect");
    effect.AddComponent<AutoDestroy>();
    Ref<GameObject> ref(effect);
    world.RunFrames(30);
    effect.GetComponent<AutoDestroy>()->Hide();
    // 30 + 29 frames stay just under one second at 60 frames a second, and the two frames below
    // pass it, so hiding must not stop the countdown.
    world.RunFrames(29);
    EXPECT_TRUE(ref);
    world.RunFrames(2);
    EXPECT_FALSE(ref);
}

TEST(EffectBehaviours, RotMyTurnsHalfATurnIn036Seconds) {
    WorldConfig timed;
    timed.headless = false;
    World world(timed);
    auto& spinner = world.CreateGameObject("spinner");
    spinner.AddComponent<RotMy>();
    world.Frame(0.0f);
    world.Frame(0.18f);
    // 0.18 + 0.18 = 0.36 s for 180 degrees is a rate of 500 degrees per second.
    world.Frame(0.18f);
    EXPECT_NEAR(spinner.transform().rotation(), 180.0f, 1e-3);
}

TEST(EffectBehaviours, OnDestroyEventLeavesItsTemplatesAtEachHidingButNotWhenQuitting) {
    World world;
    int made = 0;
    world.templates().Register("Particles/Splash", [&](GameObject&) { ++made; });
    auto& o = world.CreateGameObject("bubble");
    o.transform().setPosition({1, 2, 0});
    o.AddComponent<OnDestroyEvent>().instantiatePrefabs = {"Particles/Splash", "Particles/Splash"};
    world.Frame();
    o.SetActive(false);
    EXPECT_EQ(made, 2);
    o.SetActive(true);
    o.SetActive(false);
    EXPECT_EQ(made, 4);
    ASSERT_NE(world.Find("Particles/Splash"), nullptr);
    EXPECT_FLOAT_EQ(world.Find("Particles/Splash")->transform().position().y, 2);
    o.SetActive(true);
    // After this call even a destruction of the active object must leave nothing, so the count
    // stays at 4.
    world.SendApplicationQuit();
    world.Destroy(o);
    world.Frame();
    EXPECT_EQ(made, 4);
}
