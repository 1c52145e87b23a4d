// The order of one frame: physics steps, input, Start/Update, routines, tweens, delayed calls,
// LateUpdate, GUI, end of frame, destruction.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Tweens.h"
#include "platform/World.h"

using namespace engine;

namespace {

using Trace = std::vector<std::string>;

class Recorder : public Behaviour {
public:
    explicit Recorder(Trace& trace) : trace_(trace) {}
    void Awake() override { trace_.push_back("Awake"); }
    void OnEnable() override { trace_.push_back("OnEnable"); }
    void Start() override { trace_.push_back("Start"); }
    void FixedUpdate() override { trace_.push_back("FixedUpdate"); }
    void Update() override { trace_.push_back("Update"); }
    void LateUpdate() override { trace_.push_back("LateUpdate"); }
    void OnGUI() override { trace_.push_back("OnGUI"); }
    void OnDisable() override { trace_.push_back("OnDisable"); }
    void OnDestroy() override { trace_.push_back("OnDestroy"); }

    Routine WaitsForPhysics() {
        for (;;) {
            co_await WaitForFixedUpdate{};
            trace_.push_back("routine:fixed");
        }
    }
    Routine WaitsForFrames() {
        for (;;) {
            co_await NextFrame{};
            trace_.push_back("routine:frame");
        }
    }
    Routine WaitsForEndOfFrame() {
        for (;;) {
            co_await WaitForEndOfFrame{};
            trace_.push_back("routine:end");
        }
    }

private:
    Trace& trace_;
};

WorldConfig TimedConfig() {
    WorldConfig c;
    c.headless = false; // frames take the time we hand them
    return c;
}

Trace Slice(const Trace& t, size_t from) {
    return Trace(t.begin() + static_cast<long>(from), t.end());
}

} // namespace

TEST(FrameOrder, CreationRunsAwakeAndOnEnableAtOnceAndStartBeforeTheFirstUpdate) {
    Trace trace; // outlives the world, whose objects write to it when destroyed
    World world(TimedConfig());
    world.CreateGameObject("a").AddComponent<Recorder>(trace);
    EXPECT_EQ(trace, (Trace{"Awake", "OnEnable"}));
    world.Frame(0.01f); // no physics step is due yet
    EXPECT_EQ(Slice(trace, 2), (Trace{"Start", "Update", "LateUpdate", "OnGUI"}));
}

TEST(FrameOrder, CallbacksWithZeroOneAndTwoPhysicsSteps) {
    Trace trace; // outlives the world, whose objects write to it when destroyed
    World world(TimedConfig());
    auto& object = world.CreateGameObject("a");
    auto& recorder = object.AddComponent<Recorder>(trace);
    world.Frame(0.001f);
    recorder.StartCoroutine(recorder.WaitsForPhysics());
    recorder.StartCoroutine(recorder.WaitsForFrames());
    recorder.StartCoroutine(recorder.WaitsForEndOfFrame());
    bool invoked = false;
    recorder.Invoke(
        [&] {
            trace.push_back("invoke");
            invoked = true;
        },
        0.0f);
    world.tweens().MoveTo(object, {{1, 0, 0}, 0.0f, EaseType::linear, [&] { trace.push_back("tween"); }});

    struct Case {
        float seconds;
        Trace expected;
    };
    const std::vector<Case> cases = {
        // time 0.005 -> 0.006: no step
        {0.005f, {"Update", "routine:frame", "tween", "invoke", "LateUpdate", "OnGUI", "routine:end"}},
        // time 0.026: one step at 0.02
        {0.020f,
         {"FixedUpdate", "routine:fixed", "Update", "routine:frame", "LateUpdate", "OnGUI", "routine:end"}},
        // time 0.071: steps at 0.04 and 0.06
        {0.045f,
         {"FixedUpdate", "routine:fixed", "FixedUpdate", "routine:fixed", "Update", "routine:frame",
          "LateUpdate", "OnGUI", "routine:end"}},
    };
    for (const auto& c : cases) {
        size_t before = trace.size();
        world.Frame(c.seconds);
        EXPECT_EQ(Slice(trace, before), c.expected) << "frame of " << c.seconds << " s";
    }
    EXPECT_TRUE(invoked);
    EXPECT_EQ(world.time().fixedStepCount(), 3);
}

TEST(FrameOrder, DestructionComesLastAndReferencesExpireOnlyAtTheEndOfTheFrame) {
    Trace trace; // outlives the world, whose objects write to it when destroyed
    World world(TimedConfig());
    auto& object = world.CreateGameObject("a");
    object.AddComponent<Recorder>(trace);
    Ref<GameObject> ref(object);

    class Destroyer : public Behaviour {
    public:
        Destroyer(Ref<GameObject> victim, bool& stillThere) : victim_(victim), stillThere_(stillThere) {}
        void Update() override {
            if (victim_) world().Destroy(*victim_);
        }
        void LateUpdate() override { stillThere_ = static_cast<bool>(victim_); }

    private:
        Ref<GameObject> victim_;
        bool& stillThere_;
    };
    bool stillThereInLateUpdate = false;
    world.CreateGameObject("b").AddComponent<Destroyer>(ref, stillThereInLateUpdate);
    world.Frame(0.001f);
    EXPECT_TRUE(stillThereInLateUpdate);
    EXPECT_FALSE(ref);
    ASSERT_GE(trace.size(), 3u);
    EXPECT_EQ(Slice(trace, trace.size() - 2), (Trace{"OnDisable", "OnDestroy"}));
    EXPECT_EQ(world.Find("a"), nullptr);
}

TEST(FrameOrder, ClockClampsLongFramesAndHeadlessFramesAreFixed) {
    World headless;
    headless.Frame(5.0f);
    EXPECT_FLOAT_EQ(headless.time().deltaTime(), 1.0f / 60.0f);
    World timed(TimedConfig());
    timed.Frame(5.0f);
    EXPECT_FLOAT_EQ(timed.time().deltaTime(), timed.time().maximumDeltaTime());
    EXPECT_EQ(timed.time().frameCount(), 1);
}

namespace {

// Updates by name; when it updates, it switches other behaviours on or off.
class Switcher : public Behaviour {
public:
    Switcher(Trace& trace, std::string name) : trace_(trace), name_(std::move(name)) {}
    void Update() override {
        trace_.push_back(name_);
        for (auto& [target, on] : switches)
            target->setEnabled(on);
        switches.clear();
    }
    std::vector<std::pair<Behaviour*, bool>> switches;

private:
    Trace& trace_;
    std::string name_;
};

} // namespace

// The behaviours an Update switches on or off in the same pass: those later in creation order
// that are switched back on still update this frame, those switched off do not, and one earlier
// in the order waits for the next frame (as walking the objects in order would have it).
TEST(FrameOrder, BehavioursSwitchedDuringUpdateKeepCreationOrder) {
    World world;
    Trace trace;
    auto add = [&](const std::string& name) -> Switcher& {
        return world.CreateGameObject(name).AddComponent<Switcher>(trace, name);
    };
    Switcher &a = add("a"), &b = add("b"), &c = add("c"), &d = add("d"), &e = add("e");
    world.Frame();
    c.setEnabled(false);
    a.setEnabled(false);
    world.Frame();
    trace.clear();

    b.switches = {{&a, true}, {&c, true}, {&d, false}};
    world.Frame();
    EXPECT_EQ(trace, (Trace{"b", "c", "e"}));
    trace.clear();
    world.Frame();
    EXPECT_EQ(trace, (Trace{"a", "b", "c", "e"}));
    (void)e;
}
