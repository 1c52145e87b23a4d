/*
 * Checks Animation clips and Animator parameters on objects in a World made afresh for each test.
 * Clip callbacks and the Finished signal write to local logs or counters, which are then compared
 * with the expected calls. Time comes either from world frames or from Advance called directly,
 * which lets a test choose the exact step.
 */
#include <gtest/gtest.h>

#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace engine {
namespace {

TEST(AnimationClips, PlaysToItsEndSamplingAndFiringEventsThenRaisesFinished) {
    World world;
    auto& object = world.CreateGameObject("label");
    auto& animation = object.AddComponent<Animation>();
    std::vector<std::string> log;
    // Half a second long and not looping. The second event sits exactly on the clip's end, the
    // edge where it could be lost or come after Finished.
    AnimationClip pulse{
        "pulse",
        0.5f,
        false,
        [](float t, GameObject& o) {
            o.transform().setLocalScale({1 + t, 1 + t, 1});
        },
        {{0.25f, [&] { log.push_back("half"); }}, {0.5f, [&] { log.push_back("end-event"); }}}};
    animation.AddClip(pulse);
    animation.Finished.Add([&](const std::string& name) { log.push_back("finished " + name); });
    EXPECT_TRUE(animation.Play());
    EXPECT_TRUE(animation.IsPlaying("pulse"));
    world.RunUntil([&] { return !animation.IsPlaying(); }, 60);
    EXPECT_EQ(log, (std::vector<std::string>{"half", "end-event", "finished pulse"}));
    // The last sample is taken at the full length, t = 0.5, so the scale rests at 1 + 0.5.
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 1.5f);
    // Playing again restarts it, events and all.
    animation.Play("pulse");
    // Forty headless frames of 1/60 s make about 0.67 s, enough for the 0.5 s clip to finish once
    // more.
    world.RunFrames(40);
    EXPECT_EQ(std::count(log.begin(), log.end(), "finished pulse"), 2);
}

TEST(AnimationClips, LoopingClipsRepeatTheirEventsAndNeverFinish) {
    World world;
    auto& animation = world.CreateGameObject("spinner").AddComponent<Animation>();
    int ticks = 0, finished = 0;
    animation.AddClip({"spin", 0.1f, true, nullptr, {{0.05f, [&] { ++ticks; }}}});
    animation.Finished.Add([&](const std::string&) { ++finished; });
    animation.Play("spin");
    // One step crosses five whole loops and half of a sixth. The event is due at 0.05, 0.15 and so
    // on up to 0.55, so six ticks are owed, the last on the step's very end.
    animation.Advance(0.55f);
    EXPECT_EQ(ticks, 6);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(animation.IsPlaying());
    animation.Stop();
    animation.Advance(1);
    EXPECT_EQ(ticks, 6);
}

TEST(AnimationClips, UnknownClipIsLoggedAndNotPlayed) {
    World world;
    auto& animation = world.CreateGameObject("none").AddComponent<Animation>();
    LogCapture capture;
    EXPECT_FALSE(animation.Play());
    EXPECT_FALSE(animation.Play("missing"));
    EXPECT_TRUE(capture.Has("Animation clip not found: missing"));
    EXPECT_FALSE(animation.IsPlaying());
}

TEST(AnimatorParameters, TriggersAreRecordedAndHandlersConsumeThem) {
    World world;
    auto& animator = world.CreateGameObject("cub").AddComponent<Animator>();
    int played = 0;
    animator.OnTrigger("Play", [&] { ++played; });
    animator.SetTrigger("Play");
    animator.SetTrigger("idle");
    EXPECT_EQ(played, 1);
    // "Play" has a handler, which used the trigger up; "idle" has none and stays set until it is
    // reset.
    EXPECT_FALSE(animator.IsTriggerSet("Play"));
    EXPECT_TRUE(animator.IsTriggerSet("idle"));
    animator.ResetTrigger("idle");
    EXPECT_FALSE(animator.IsTriggerSet("idle"));
    // The history keeps both names in firing order, even after one was consumed and the other
    // reset.
    EXPECT_EQ(animator.firedTriggers(), (std::vector<std::string>{"Play", "idle"}));
    EXPECT_FALSE(animator.GetBool("Idle"));
    animator.SetBool("Idle", true);
    EXPECT_TRUE(animator.GetBool("Idle"));
    animator.SetFloat("speed", 2.5f);
    EXPECT_EQ(animator.GetFloat("speed"), 2.5f);
}

} // namespace
} // namespace engine
