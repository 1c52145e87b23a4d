// Scene objects: activity, lookup, parents, templates, destruction, weak references, scenes.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/World.h"

using namespace engine;

namespace {

// Writes each lifecycle callback to a trace as "label:callback", so tests can compare whole
// sequences. Tests that just need some component to search for leave the trace unset, and the
// callbacks then do nothing.
class Probe : public Behaviour {
public:
    // Borrowed, and may be shared by several probes, which puts their callbacks in one common
    // order.
    std::vector<std::string>* trace = nullptr;
    std::string label;
    void Note(const std::string& what) {
        if (trace) trace->push_back(label + ":" + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

} // namespace

// Two objects share a name and a tag, so hiding the first shows that a search moves on to the next
// match, and showing it again that it returns to its old place.
TEST(Objects, FindByNameAndTagSeesOnlyShownObjectsInCreationOrder) {
    World world;
    auto& a = world.CreateGameObject("ball");
    auto& b = world.CreateGameObject("ball");
    auto& c = world.CreateGameObject("cell");
    a.setTag("Ball");
    b.setTag("Ball");
    c.setTag("Mesh");
    EXPECT_EQ(world.Find("ball"), &a);
    a.SetActive(false);
    EXPECT_EQ(world.Find("ball"), &b);
    EXPECT_EQ(world.FindWithTag("Ball"), &b);
    a.SetActive(true);
    EXPECT_EQ(world.FindGameObjectsWithTag("Ball"), (std::vector<GameObject*>{&a, &b}));
    EXPECT_EQ(world.Find("none"), nullptr);
}

// Tags given out of creation order, given again, taken back and objects going: the searches
// still answer in creation order with shown, living objects only.
TEST(Objects, TagSearchFollowsRetaggingAndDestruction) {
    World world;
    auto& a = world.CreateGameObject("a");
    auto& b = world.CreateGameObject("b");
    auto& c = world.CreateGameObject("c");
    // A child of a, so that destroying a later has to take a second "Ball" with it.
    auto& d = world.CreateGameObject("d", &a.transform());
    c.setTag("Ball");
    a.setTag("Ball");
    d.setTag("Ball");
    b.setTag("Ball");
    // Tags were given in the order c, a, d, b; the answer follows creation instead.
    EXPECT_EQ(world.FindGameObjectsWithTag("Ball"), (std::vector<GameObject*>{&a, &b, &c, &d}));
    b.setTag("Mesh");
    // "Untagged" can be searched for like other tags, and c must leave the "Ball" results when it
    // changes.
    c.setTag("Untagged");
    EXPECT_EQ(world.FindGameObjectsWithTag("Ball"), (std::vector<GameObject*>{&a, &d}));
    EXPECT_EQ(world.FindGameObjectsWithTag("Untagged"), (std::vector<GameObject*>{&c}));
    EXPECT_EQ(world.FindWithTag("Mesh"), &b);

    world.Destroy(b);
    EXPECT_EQ(world.FindWithTag("Mesh"), &b) << "destroyed at the end of the frame";
    world.DestroyImmediate(a);
    EXPECT_TRUE(world.FindGameObjectsWithTag("Ball").empty()) << "the child goes with its parent";
    world.Frame();
    EXPECT_EQ(world.FindWithTag("Mesh"), nullptr);
    // Created after b has gone, so a leftover entry for b under "Mesh" would show up beside e.
    auto& e = world.CreateGameObject("e");
    e.setTag("Mesh");
    EXPECT_EQ(world.FindGameObjectsWithTag("Mesh"), (std::vector<GameObject*>{&e}));
    EXPECT_EQ(world.FindWithTag("Nothing"), nullptr);
}

// Destroyed objects stay in the world's lists, passed over, until enough have gone to be worth
// dropping: whether one, a few or most went (with children, at once or at the end of the frame),
// every search answers with living objects only, in creation order, new ones after the old.
TEST(Objects, SearchesPassOverDestroyedObjectsWhetherFewOrManyWent) {
    World world;
    // The expected answer, kept by hand in creation order and compared with each search in check.
    std::vector<GameObject*> living;
    // Each object gets the same name, the same tag and one Probe, so searches by name, tag and
    // type must all yield the same list.
    auto make = [&](int n) {
        for (int i = 0; i < n; ++i) {
            GameObject& o = world.CreateGameObject("o");
            o.setTag("Ball");
            o.AddComponent<Probe>();
            living.push_back(&o);
        }
    };
    // Takes positions in living, not object numbers, so they refer to the list as it stands when
    // the call is made.
    auto destroy = [&](std::vector<size_t> at, bool now) {
        std::vector<GameObject*> going;
        for (size_t i : at)
            going.push_back(living[i]);
        // Positions were turned into pointers first, because each erase below shifts the later
        // ones: after removing 0, position 5 would name another object.
        for (GameObject* o : going) {
            if (now)
                world.DestroyImmediate(*o);
            else
                world.Destroy(*o);
            // Compares the pointer without following it, as the object may already be gone.
            std::erase(living, o);
        }
        // Completes the deferred destructions; the immediate ones pass through a frame as well
        // before being checked.
        world.Frame();
    };
    // Needs at least one living object, since it reads living.front().
    auto check = [&](const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(world.AllObjects(), living);
        EXPECT_EQ(world.ObjectCount(), living.size());
        EXPECT_EQ(world.FindGameObjectsWithTag("Ball"), living);
        EXPECT_EQ(world.Find("o"), living.front());
        std::vector<GameObject*> owners;
        for (Probe* p : world.FindObjectsOfType<Probe>())
            owners.push_back(&p->gameObject());
        EXPECT_EQ(owners, living);
    };
    // The count runs 40, 39, 36, 38, 8, 11, 10 through the steps below, so few and many destroyed
    // objects are both met.
    make(40);
    // Tagged "Ball" but not added to living, so the first check fails if the child outlives its
    // parent.
    GameObject& child = world.CreateGameObject("child", &living[1]->transform());
    child.setTag("Ball");
    Ref<GameObject> childRef(child);
    destroy({1}, false);
    EXPECT_FALSE(childRef) << "the child went with its parent";
    check("one, with a child, at the end of the frame");
    destroy({0, 5, 6}, true);
    make(2);
    check("a few at once, then new ones");
    std::vector<size_t> most;
    // 30 of the 38 left, taken from the front, so the remaining eight are those created last.
    for (size_t i = 0; i < 30; ++i)
        most.push_back(i);
    destroy(most, false);
    check("most");
    make(3);
    destroy({0}, true);
    check("the first of the rest, new ones after");
}

// An object's own switch and its visibility are separate: hiding the canvas leaves the banner's
// activeSelf true while the label below it is no longer active in the hierarchy.
TEST(Objects, HidingAParentHidesItsChildrenAndChildLookupWorksByName) {
    World world;
    auto& canvas = world.CreateGameObject("Canvas");
    auto& banner = world.CreateGameObject("LevelCleared", &canvas.transform());
    auto& label = world.CreateGameObject("Score", &banner.transform());
    EXPECT_EQ(canvas.transform().Find("LevelCleared"), &banner.transform());
    // A slash steps down one level, so a grandchild is reached by its path from the canvas.
    EXPECT_EQ(canvas.transform().Find("LevelCleared/Score"), &label.transform());
    canvas.SetActive(false);
    EXPECT_TRUE(banner.activeSelf());
    EXPECT_FALSE(label.activeInHierarchy());
    EXPECT_EQ(world.Find("Score"), nullptr);
    EXPECT_EQ(canvas.transform().Find("LevelCleared"), &banner.transform())
        << "child lookup sees hidden children";
    canvas.SetActive(true);
    EXPECT_TRUE(label.activeInHierarchy());
}

TEST(Objects, TransformsComposeThroughParents) {
    World world;
    auto& board = world.CreateGameObject("-Meshes");
    board.transform().setPosition({1, 2, 0});
    board.transform().setLocalScale({2, 2, 1});
    board.transform().setLocalRotation(90);
    auto& cell = world.CreateGameObject("cell", &board.transform());
    cell.transform().setLocalPosition({1, 0, 0});
    // Scale, then rotation, then position: (1, 0) doubles to (2, 0), turns by 90 degrees to (0, 2)
    // and moves by (1, 2) to (1, 4).
    Vector3 p = cell.transform().position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 4, 1e-5);
    EXPECT_FLOAT_EQ(cell.transform().rotation(), 90);
    // Setting a world position runs the parent's transform backwards: the local position becomes
    // (-1, 0.5), which the board maps to the origin.
    cell.transform().setPosition({0, 0, 0});
    EXPECT_NEAR(cell.transform().position().x, 0, 1e-5);
    EXPECT_NEAR(cell.transform().position().y, 0, 1e-5);

    cell.transform().SetParent(nullptr); // keeps its world pose
    // Without a parent, local and world values coincide, so the position reads 0 and the scale
    // takes over the board's 2.
    EXPECT_NEAR(cell.transform().localPosition().x, 0, 1e-5);
    EXPECT_FLOAT_EQ(cell.transform().localScale().x, 2);
}

TEST(Objects, ReferencesReadEmptyOnlyAfterTheEndOfTheFrameOrAtOnceWhenImmediate) {
    World world;
    auto& parent = world.CreateGameObject("parent");
    auto& child = world.CreateGameObject("child", &parent.transform());
    auto& probe = child.AddComponent<Probe>();
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Probe> probeRef(probe);
    world.Destroy(parent);
    // Destroy just marks the parent; the references to it, its child and the child's component
    // hold until Frame finishes.
    EXPECT_TRUE(parentRef && childRef && probeRef);
    world.Frame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(probeRef);

    auto& other = world.CreateGameObject("other");
    Ref<GameObject> otherRef(other);
    world.DestroyImmediate(other);
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(Objects, DelayedDestroyWaitsForGameTime) {
    World world;
    Ref<GameObject> ref(world.CreateGameObject("effect"));
    world.Destroy(*ref, 0.5f);
    // Checked at 29 and at 31 frames, leaving open which frame in between removes the object, so
    // rounding in the summed time can't upset the test.
    world.RunFrames(29);
    EXPECT_TRUE(ref);
    world.RunFrames(2);
    EXPECT_FALSE(ref);
}

// Destroying a component leaves its object alive, and GetComponent goes on finding it until the
// frame ends.
TEST(Objects, ComponentsCanBeRemovedAtTheEndOfTheFrame) {
    World world;
    auto& o = world.CreateGameObject("o");
    Ref<Probe> probe(o.AddComponent<Probe>());
    world.Destroy(*probe);
    EXPECT_NE(o.GetComponent<Probe>(), nullptr);
    world.Frame();
    EXPECT_FALSE(probe);
    EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
}

TEST(Objects, InstantiateBuildsInactiveThenAwakesInsideTheCallAndStartsBeforeTheFirstUpdate) {
    std::vector<std::string> trace; // outlives the world, whose objects write to it when destroyed
    World world;
    // The builder runs on each Instantiate, with the root still inactive. Fields set here are
    // therefore in place before any callback; had Awake run inside AddComponent, trace would still
    // be null and the call lost.
    Template& star = world.templates().Register("Prefabs/TargetStar", [&](GameObject& root) {
        auto& probe = root.AddComponent<Probe>();
        probe.trace = &trace; // set before activation, so Awake can see it
        probe.label = "root";
        EXPECT_FALSE(root.activeInHierarchy());
        // Being under an inactive root, glow stays inactive as well and wakes together with it.
        auto& glow = root.world().CreateGameObject("glow", &root.transform());
        auto& childProbe = glow.AddComponent<Probe>();
        childProbe.trace = &trace;
        childProbe.label = "glow";
    });
    // Set on the registered template rather than in the builder, and applied to the copy.
    star.localScale = {0.67f, 0.58f, 1};
    GameObject& copy = world.Instantiate(star, {1, 2, 0});
    // Each object finishes Awake and OnEnable before its child begins, and no Start has run when
    // Instantiate returns.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"root:Awake", "root:OnEnable", "glow:Awake", "glow:OnEnable"}));
    EXPECT_EQ(copy.name(), "Prefabs/TargetStar");
    EXPECT_FLOAT_EQ(copy.transform().position().y, 2);
    EXPECT_FLOAT_EQ(copy.transform().localScale().x, 0.67f);
    world.Frame();
    EXPECT_EQ(trace.back(), "glow:Start");
    // An unregistered name gives null, so callers by name have to check the result.
    EXPECT_EQ(world.Instantiate("missing", {}), nullptr);
}

TEST(Objects, AwakeOnlyWhenFirstShownAndStartOnlyWhenSwitchedOn) {
    std::vector<std::string> trace;
    World world;
    auto& o = world.CreateGameObject("o");
    o.SetActive(false);
    // The trace is attached after AddComponent, which works because a hidden object puts off
    // Awake.
    auto& probe = o.AddComponent<Probe>();
    probe.trace = &trace;
    probe.label = "p";
    probe.setEnabled(false);
    world.Frame();
    EXPECT_TRUE(trace.empty());
    o.SetActive(true);
    world.Frame();
    // Showing the object wakes even a switched-off component; OnEnable and Start wait for
    // setEnabled(true).
    EXPECT_EQ(trace, (std::vector<std::string>{"p:Awake"}));
    probe.setEnabled(true);
    world.Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start"}));
}

TEST(Objects, SceneLoadReplacesObjectsExceptSurvivorsAndAnnouncesTheScene) {
    World world;
    world.RegisterScene("map", [](World& w) { w.CreateGameObject("Map"); });
    world.RegisterScene("game", [](World& w) { w.CreateGameObject("Creator"); });
    world.LoadSceneNow("map");
    auto& sound = world.CreateGameObject("SoundBase");
    // Marks the object to outlive scene loads; "Map", which is not marked, goes with its scene.
    world.DontDestroyOnLoad(sound);
    std::vector<std::string> loaded;
    // Added after "map" was loaded, so the list holds just the later load.
    world.SceneLoaded.Add([&](const std::string& name) { loaded.push_back(name); });
    world.LoadScene("game");
    EXPECT_NE(world.Find("Map"), nullptr) << "loading waits for the end of the frame";
    world.Frame();
    EXPECT_EQ(world.Find("Map"), nullptr);
    EXPECT_NE(world.Find("Creator"), nullptr);
    EXPECT_NE(world.Find("SoundBase"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"game"}));
    EXPECT_EQ(world.ActiveSceneName(), "game");
}

TEST(Objects, EventsAllowHandlersToRemoveThemselvesWhileRaised) {
    Event<int> event;
    int sum = 0;
    // Declared ahead of the handler, which captures it by reference and so sees the id that Add
    // returns afterwards.
    Event<int>::Id first = 0;
    first = event.Add([&](int v) {
        sum += v;
        event.Remove(first);
    });
    // Must still run in the raise during which the first handler removes itself: 1 + 10 in the
    // first raise and 10 in the second make 21.
    event.Add([&](int v) { sum += 10 * v; });
    event.Raise(1);
    event.Raise(1);
    EXPECT_EQ(sum, 21);
}

TEST(Objects, LiveOfTypeListsSwitchedOnComponentsOfShownObjectsInCreationOrder) {
    World world;
    auto& a = world.CreateGameObject("a");
    auto& b = world.CreateGameObject("b");
    b.SetActive(false);
    // Added before the Probe on a, so an order by components rather than by objects would put it
    // first.
    Probe& onB = b.AddComponent<Probe>();
    Probe& onA = a.AddComponent<Probe>();
    EXPECT_EQ(world.LiveOfType<Probe>(), (std::vector<Probe*>{&onA}));
    b.SetActive(true);
    EXPECT_EQ(world.LiveOfType<Probe>(), (std::vector<Probe*>{&onA, &onB}))
        << "creation order of the objects";
    onA.setEnabled(false);
    EXPECT_EQ(world.LiveOfType<Probe>(), (std::vector<Probe*>{&onB}));
    world.DestroyImmediate(b);
    EXPECT_TRUE(world.LiveOfType<Probe>().empty());
}

// Components switched off and on in turns that move the others' places in the list: the list
// stays in creation order of the objects, and one switched on again comes after those of its
// object already listed.
TEST(Objects, LiveOfTypeKeepsItsOrderThroughSwitchesInAnyTurn) {
    World world;
    std::map<std::string, Probe*> p;
    for (const char* name : {"a", "b", "c", "d"})
        p[name] = &world.CreateGameObject(name).AddComponent<Probe>();
    // Two probes on one object, to show how ties within an object are ordered.
    p["b2"] = &p["b"]->gameObject().AddComponent<Probe>();
    p["b"]->label = "b1";
    // Names each listed probe by its label or, lacking one, by its object, so failures print
    // readable lists.
    auto live = [&] {
        std::vector<std::string> out;
        for (Probe* probe : world.LiveOfType<Probe>())
            out.push_back(probe->label.empty() ? probe->gameObject().name() : probe->label);
        return out;
    };
    p["b2"]->label = "b2";
    // Applies the switches in the order written, then reads the list once; entries are keys of p,
    // where "b" is the probe labelled b1.
    auto turn = [&](std::initializer_list<std::pair<const char*, bool>> switches) {
        for (auto [name, on] : switches)
            p[name]->setEnabled(on);
        return live();
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(live(), (Names{"a", "b1", "b2", "c", "d"}));
    EXPECT_EQ(turn({{"c", false}}), (Names{"a", "b1", "b2", "d"}));
    EXPECT_EQ(turn({{"a", false}, {"d", false}}), (Names{"b1", "b2"}));
    EXPECT_EQ(turn({{"c", true}}), (Names{"b1", "b2", "c"}));
    // Going in at the end and then at the front, each finds its object's place, whatever the order
    // of switching.
    EXPECT_EQ(turn({{"d", true}, {"a", true}}), (Names{"a", "b1", "b2", "c", "d"}));
    // Off and on again moves b1 behind b2, yet both stay between a and c.
    EXPECT_EQ(turn({{"b", false}, {"b", true}}), (Names{"a", "b2", "b1", "c", "d"}));
    p["a"]->gameObject().AddComponent<Probe>().label = "a2";
    EXPECT_EQ(live(), (Names{"a", "a2", "b2", "b1", "c", "d"}));
    // Removing a shifts the places of those behind it before c returns, so a position remembered
    // from earlier would be wrong; c still lands between b1 and d.
    EXPECT_EQ(turn({{"c", false}, {"a", false}, {"c", true}}), (Names{"a2", "b2", "b1", "c", "d"}));
}

TEST(Objects, AttachedListHoldsComponentsSwitchedOnOrNotUntilTheyOrTheirObjectsGo) {
    World world;
    auto& a = world.CreateGameObject("a");
    auto& b = world.CreateGameObject("b");
    auto& c = world.CreateGameObject("c");
    b.SetActive(false);
    // Added in the order c, b, a, the reverse of the objects' creation, with b hidden and the
    // probe on a switched off; none of this affects the list.
    Probe& onC = c.AddComponent<Probe>();
    Probe& onB = b.AddComponent<Probe>();
    Probe& onA = a.AddComponent<Probe>();
    onA.setEnabled(false);
    auto listed = [&] {
        // Copied into a plain vector, so that each call gives a snapshot that can be compared with
        // an expected list.
        std::vector<Component*> out(world.AttachedList<Probe>().begin(), world.AttachedList<Probe>().end());
        return out;
    };
    EXPECT_EQ(listed(), (std::vector<Component*>{&onA, &onB, &onC})) << "creation order of the objects";
    // Two ways to leave the list, the component itself going or its whole object; both wait for
    // the end of the frame.
    world.Destroy(onA);
    world.Destroy(b);
    EXPECT_EQ(listed().size(), 3u) << "until the end of the frame";
    world.Frame();
    EXPECT_EQ(listed(), (std::vector<Component*>{&onC}));
    // Immediate destruction takes the entry out at once, with no frame in between.
    world.DestroyImmediate(c);
    EXPECT_TRUE(listed().empty());
}
