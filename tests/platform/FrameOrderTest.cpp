// The order of one frame: physics steps, input, Start/Update, routines, tweens, delayed calls,
// LateUpdate, GUI, end of frame, destruction.

#include <gtest/gtest.h>

#include <functional>
#include <map>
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

namespace {

// Updates by name and runs, once, what a case gives it to do in that Update.
class Actor : public Behaviour {
public:
    Actor(Trace& trace, std::string name) : trace_(trace), name_(std::move(name)) {}
    void Update() override {
        trace_.push_back(name_);
        auto todo = std::move(actions);
        actions.clear();
        for (auto& act : todo)
            act();
    }
    void LateUpdate() override { trace_.push_back("late:" + name_); }
    std::vector<std::function<void()>> actions;

private:
    Trace& trace_;
    std::string name_;
};

// Objects a..e; b carries two behaviours, b1 then b2.
struct Cast {
    World world;
    Trace trace;
    std::map<std::string, Actor*> actors;
    Cast() {
        for (const char* name : {"a", "b", "c", "d", "e"}) {
            GameObject& o = world.CreateGameObject(name);
            if (std::string(name) == "b") {
                actors["b1"] = &o.AddComponent<Actor>(trace, "b1");
                actors["b2"] = &o.AddComponent<Actor>(trace, "b2");
            } else {
                actors[name] = &o.AddComponent<Actor>(trace, name);
            }
        }
        world.Frame();
        trace.clear();
    }
    Actor& operator[](const std::string& name) { return *actors.at(name); }
    Trace Updates() {
        trace.clear();
        world.Frame();
        Trace updates;
        for (const std::string& t : trace)
            if (t.rfind("late:", 0) != 0) updates.push_back(t);
        return updates;
    }
};

} // namespace

// What an Update does to the behaviours of the same pass decides who else updates in it: later
// ones that go are skipped, later ones that come back keep their turn, earlier ones that come
// back wait for the next frame, and behaviours added now start and update from the next frame,
// in creation order of their objects and attachment order on one object.
TEST(FrameOrder, ChangesDuringUpdateTakeEffectInPassOrder) {
    struct Case {
        const char* what;
        std::function<void(Cast&)> setUp;
        Trace thisFrame;
        Trace nextFrame;
    };
    const std::vector<Case> cases = {
        {"later switched off and on again",
         [](Cast& c) {
             c["c"].actions = {[&c] { c["d"].setEnabled(false); }, [&c] { c["d"].setEnabled(true); }};
         },
         {"a", "b1", "b2", "c", "d", "e"},
         {"a", "b1", "b2", "c", "d", "e"}},
        {"earlier switched off, then on again by a later one",
         [](Cast& c) {
             c["b2"].actions = {[&c] { c["a"].setEnabled(false); }};
             c["d"].actions = {[&c] { c["a"].setEnabled(true); }};
         },
         {"a", "b1", "b2", "c", "d", "e"},
         {"a", "b1", "b2", "c", "d", "e"}},
        {"second behaviour of an object switched off by the first",
         [](Cast& c) { c["b1"].actions = {[&c] { c["b2"].setEnabled(false); }}; },
         {"a", "b1", "c", "d", "e"},
         {"a", "b1", "c", "d", "e"}},
        {"later object hidden, then shown by the one after it",
         [](Cast& c) {
             c["b1"].actions = {[&c] { c["d"].gameObject().SetActive(false); }};
             c["c"].actions = {[&c] { c["d"].gameObject().SetActive(true); }};
         },
         {"a", "b1", "b2", "c", "d", "e"},
         {"a", "b1", "b2", "c", "d", "e"}},
        {"own object destroyed at once, and a later one",
         [](Cast& c) {
             c["c"].actions = {[&c] { c.world.DestroyImmediate(c["d"].gameObject()); },
                               [&c] { c.world.DestroyImmediate(c["c"].gameObject()); }};
         },
         {"a", "b1", "b2", "c", "e"},
         {"a", "b1", "b2", "e"}},
        {"behaviours added to an earlier and a later object",
         [](Cast& c) {
             c["c"].actions = {[&c] { c["a"].gameObject().AddComponent<Actor>(c.trace, "a+"); },
                               [&c] { c["d"].gameObject().AddComponent<Actor>(c.trace, "d+"); },
                               [&c] { c["b1"].gameObject().AddComponent<Actor>(c.trace, "b+"); }};
         },
         {"a", "b1", "b2", "c", "d", "e"},
         {"a", "a+", "b1", "b2", "b+", "c", "d", "d+", "e"}},
        {"later switched off, a behaviour added before it, switched on again",
         [](Cast& c) {
             c["c"].actions = {[&c] { c["d"].setEnabled(false); },
                               [&c] { c["a"].gameObject().AddComponent<Actor>(c.trace, "a+"); },
                               [&c] { c["d"].setEnabled(true); }};
         },
         {"a", "b1", "b2", "c", "d", "e"},
         {"a", "a+", "b1", "b2", "c", "d", "e"}},
        {"object made in an Update",
         [](Cast& c) {
             c["b1"].actions = {[&c] { c.world.CreateGameObject("f").AddComponent<Actor>(c.trace, "f"); }};
         },
         {"a", "b1", "b2", "c", "d", "e"},
         {"a", "b1", "b2", "c", "d", "e", "f"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Cast cast;
        k.setUp(cast);
        EXPECT_EQ(cast.Updates(), k.thisFrame);
        EXPECT_EQ(cast.Updates(), k.nextFrame);
    }
}

// Many behaviours going at once (the lists are tidied), one switched off meanwhile and on
// again after, and LateUpdate, which every actor has, after the Updates.
TEST(FrameOrder, ManyDestroyedLeaveTheOthersInOrder) {
    World world;
    Trace trace;
    std::vector<Actor*> actors;
    for (int i = 0; i < 150; ++i)
        actors.push_back(&world.CreateGameObject("o").AddComponent<Actor>(trace, std::to_string(i)));
    world.Frame();
    actors[0]->actions = {[&] {
        for (int i = 1; i < 150; ++i)
            if (i % 3 != 0) world.Destroy(actors[static_cast<size_t>(i)]->gameObject());
        actors[99]->setEnabled(false);
    }};
    world.Frame();
    world.Frame();
    actors[99]->setEnabled(true);
    trace.clear();
    world.Frame();
    Trace expected;
    for (const char* prefix : {"", "late:"})
        for (int i = 0; i < 150; i += 3)
            expected.push_back(prefix + std::to_string(i));
    EXPECT_EQ(trace, expected);
}

namespace {

// Notes the pauses it hears; when it hears one, it runs what a case gives it to do.
class Listener : public Behaviour {
public:
    Listener(Trace& trace, std::string name) : trace_(trace), name_(std::move(name)) {}
    void OnApplicationPause(bool paused) override {
        trace_.push_back(name_ + (paused ? ":paused" : ":resumed"));
        auto todo = std::move(actions);
        actions.clear();
        for (auto& act : todo)
            act();
    }
    std::vector<std::function<void()>> actions;

private:
    Trace& trace_;
    std::string name_;
};

} // namespace

// The application's notifications reach every started behaviour of a shown object in creation
// order, then attachment order: not a hidden, switched-off or not yet started one; one that an
// earlier listener hides is passed over, one it shows again further on still hears it.
TEST(FrameOrder, ApplicationNotificationsGoInPassOrderToStartedShownBehaviours) {
    World world;
    Trace trace;
    std::map<std::string, Listener*> l;
    for (const char* name : {"a", "b", "c", "d", "e", "f"})
        l[name] = &world.CreateGameObject(name).AddComponent<Listener>(trace, name);
    l["b2"] = &l["b"]->gameObject().AddComponent<Listener>(trace, "b2");
    l["a2"] = &l["a"]->gameObject().AddComponent<Listener>(trace, "a2");
    world.Frame();
    l["c"]->gameObject().SetActive(false);
    l["d"]->setEnabled(false);
    world.CreateGameObject("new").AddComponent<Listener>(trace, "new");
    l["a"]->actions = {[&] { l["e"]->gameObject().SetActive(false); },
                       [&] { l["e"]->gameObject().SetActive(true); },
                       [&] { l["f"]->gameObject().SetActive(false); }};
    world.SendApplicationPause(true);
    EXPECT_EQ(trace, (Trace{"a:paused", "a2:paused", "b:paused", "b2:paused", "e:paused"}));
    trace.clear();
    world.Frame();
    world.SendApplicationPause(false);
    EXPECT_EQ(trace,
              (Trace{"a:resumed", "a2:resumed", "b:resumed", "b2:resumed", "e:resumed", "new:resumed"}));
}
