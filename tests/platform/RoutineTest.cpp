// Timed routines: first step at once, each wait resumes at its point of the frame, and stop,
// destroy and deactivation end them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Log.h"
#include "platform/World.h"

using namespace engine;

namespace {

// The routines under test write to one shared log and one counter, so the order of the entries
// shows the order in which the scheduler resumed them. The tests start them through
// StartCoroutine, step the world frame by frame and compare the log.
class Host : public Behaviour {
public:
    std::vector<std::string> log;
    int counter = 0;

    Routine Steps() {
        log.push_back("first");
        co_await NextFrame{};
        log.push_back("second");
        co_await NextFrame{};
        log.push_back("third");
    }
    // Logs the frame in which it wakes, so a test sees when the wait ended and not just that it
    // did.
    Routine Sleeper(float seconds) {
        co_await WaitForSeconds{seconds};
        log.push_back("woke at " + std::to_string(world().time().frameCount()));
    }
    Routine Counter() {
        // This loop has no end of its own: the routine lasts until something stops it. Starting it
        // already adds 1 to the counter, before any frame has run.
        for (;;) {
            ++counter;
            co_await NextFrame{};
        }
    }
    Routine Waiter() {
        // The condition reads the counter that Counter() raises, so the two routines have to run
        // on the same Host.
        co_await WaitUntil{[this] { return counter >= 3; }};
        log.push_back("condition");
    }
    Routine Child(std::string name) {
        log.push_back(name + " begins");
        co_await NextFrame{};
        co_await NextFrame{};
        log.push_back(name + " ends");
    }
    Routine Parent() {
        log.push_back("parent begins");
        // The child's first step runs as part of this await, so "child begins" is logged before
        // StartCoroutine returns to the test.
        co_await Child("child");
        log.push_back("parent resumes at " + std::to_string(world().time().frameCount()));
    }
    Routine StopsItself() {
        log.push_back("before stop");
        // The routine stops itself while it is running. Its code still goes on to the next
        // co_await, but it is not resumed from there, so "after stop" must not appear in the log.
        StopAllCoroutines();
        co_await NextFrame{};
        log.push_back("after stop");
    }
    // The name is taken by value because the coroutine keeps its parameters across waits; a
    // reference to the caller's temporary string would dangle after the first one.
    Routine Named(std::string name, int steps) {
        for (int i = 1; i <= steps; ++i) {
            log.push_back(name + std::to_string(i));
            // There is a wait after the last entry too, so the routine ends one frame after it:
            // Named("short", 1) logs "short1" at its start and ends in the next pass without
            // logging.
            co_await NextFrame{};
        }
    }
    // Filled in by the test after Meddler has started, so Meddler may read it only after its first
    // wait.
    RoutineHandle victim;
    Routine Meddler() {
        log.push_back("m1");
        co_await NextFrame{};
        log.push_back("m2");
        StopCoroutine(victim);
        StartCoroutine(Named("new", 2));
        co_await NextFrame{};
        log.push_back("m3");
    }
    Routine Throws() {
        co_await NextFrame{};
        // Thrown after a wait, so the exception comes up while the world runs a frame and not
        // inside StartCoroutine.
        throw std::runtime_error("broken");
    }
};

// Members are initialised in the order they are declared: the world has to come first, as the
// object and the host are references obtained through it.
struct RoutineTest : ::testing::Test {
    World world;
    GameObject& object = world.CreateGameObject("host");
    Host& host = object.AddComponent<Host>();
};

} // namespace

TEST_F(RoutineTest, FirstStepRunsAtOnceAndLaterStepsOncePerFrame) {
    RoutineHandle handle = host.StartCoroutine(host.Steps());
    EXPECT_EQ(host.log, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(handle.IsRunning());
    world.Frame();
    EXPECT_EQ(host.log.back(), "second");
    world.Frame();
    EXPECT_EQ(host.log.back(), "third");
    // After "third" the body runs off its end, so the routine is over in that same frame.
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, WaitForSecondsCountsGameTime) {
    host.StartCoroutine(host.Sleeper(0.1f)); // 0.1 s is reached in frame 6 at 1/60 s
    world.RunFrames(10);
    EXPECT_EQ(host.log, (std::vector<std::string>{"woke at 6"}));
}

TEST_F(RoutineTest, WaitForZeroSecondsStillWaitsForTheNextFrame) {
    // One frame goes by first, so a wait that did not wait would log "woke at 1" at once instead
    // of "woke at 2".
    world.Frame();
    host.StartCoroutine(host.Sleeper(0.0f));
    EXPECT_TRUE(host.log.empty());
    world.Frame();
    EXPECT_EQ(host.log, (std::vector<std::string>{"woke at 2"}));
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame) {
    host.StartCoroutine(host.Counter());
    // Started second, so it looks at the counter after Counter() has raised it: 1 at the start, 2
    // in frame 1, 3 in frame 2.
    host.StartCoroutine(host.Waiter());
    world.RunFrames(1);
    EXPECT_TRUE(host.log.empty());
    world.RunFrames(2);
    EXPECT_EQ(host.log, (std::vector<std::string>{"condition"}));
}

TEST_F(RoutineTest, AwaitingANestedRoutineResumesWhenItEnds) {
    host.StartCoroutine(host.Parent());
    EXPECT_EQ(host.log, (std::vector<std::string>{"parent begins", "child begins"}));
    // Frames 1 and 2 use up the child's two waits, and the parent goes on within frame 2. The
    // third frame shows that nothing more is logged.
    world.RunFrames(3);
    EXPECT_EQ(host.log, (std::vector<std::string>{"parent begins", "child begins", "child ends",
                                                  "parent resumes at 2"}));
}

TEST_F(RoutineTest, StopEndsOneRoutineAndStopAllEndsEvery) {
    RoutineHandle counter = host.StartCoroutine(host.Counter());
    RoutineHandle steps = host.StartCoroutine(host.Steps());
    // The count stays at 1, from the first step alone, while the other routine goes on to "third".
    host.StopCoroutine(counter);
    world.RunFrames(3);
    EXPECT_EQ(host.counter, 1);
    EXPECT_EQ(host.log.back(), "third");
    host.StartCoroutine(host.Counter());
    host.StopAllCoroutines();
    world.RunFrames(3);
    EXPECT_EQ(host.counter, 2);
    EXPECT_EQ(world.routines().ActiveCount(), 0u);
}

// In one pass a routine stops a later one and starts another, and one before the stopped one
// ends: the rest keep their turn in starting order, the new one waits for the next pass.
TEST_F(RoutineTest, RoutinesStoppedStartedOrEndingDuringAPassLeaveTheOthersTheirTurn) {
    host.StartCoroutine(host.Meddler());
    host.StartCoroutine(host.Named("short", 1));
    host.victim = host.StartCoroutine(host.Named("victim", 3));
    host.StartCoroutine(host.Named("last", 2));
    // Pass 1 logs m2, new1 and last2; pass 2 logs m3 and new2; pass 3 lets "new" run off its end,
    // which leaves no routine active.
    world.RunFrames(3);
    EXPECT_EQ(host.log, (std::vector<std::string>{"m1", "short1", "victim1", "last1", "m2", "new1", "last2",
                                                  "m3", "new2"}));
    EXPECT_EQ(world.routines().ActiveCount(), 0u);
}

// Hiding an object stops what is still running of its behaviours, however many of their
// routines finished, were stopped one by one or ran nested before.
TEST_F(RoutineTest, HidingStopsTheRoutinesLeftAfterOthersEnded) {
    // Has to start first: its StopAllCoroutines would otherwise end the routines started before
    // it.
    host.StartCoroutine(host.StopsItself());
    host.StartCoroutine(host.Steps());
    host.StartCoroutine(host.Parent());
    RoutineHandle stopped = host.StartCoroutine(host.Counter());
    host.StopCoroutine(stopped);
    // Stopping a routine that has already been stopped must not disturb the others.
    host.StopCoroutine(stopped);
    RoutineHandle counter = host.StartCoroutine(host.Counter());
    world.RunFrames(3);
    ASSERT_EQ(host.log.back(), "parent resumes at 2");
    ASSERT_TRUE(counter.IsRunning());
    int counted = host.counter;
    object.SetActive(false);
    EXPECT_FALSE(counter.IsRunning());
    object.SetActive(true);
    world.RunFrames(2);
    EXPECT_EQ(host.counter, counted);
    // A routine started after the object is shown again must be found by the next hiding as well.
    RoutineHandle again = host.StartCoroutine(host.Counter());
    object.SetActive(false);
    EXPECT_FALSE(again.IsRunning());
}

TEST_F(RoutineTest, ARoutineMayStopItsOwnOwnersRoutines) {
    host.StartCoroutine(host.StopsItself());
    world.RunFrames(2);
    EXPECT_EQ(host.log, (std::vector<std::string>{"before stop"}));
}

TEST_F(RoutineTest, DeactivationAndDestructionEndRoutines) {
    host.StartCoroutine(host.Counter());
    object.SetActive(false);
    object.SetActive(true);
    world.RunFrames(3);
    EXPECT_EQ(host.counter, 1) << "hiding the object stopped the routine for good";

    host.StartCoroutine(host.Counter());
    // Ref turns false once the host is gone, so it can be asked after the destruction, when the
    // plain reference may no longer be used.
    Ref<Host> alive(host);
    world.Destroy(object);
    world.Frame(); // it still runs in the frame that destroys its owner
    EXPECT_FALSE(alive);
    EXPECT_EQ(world.routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, ARoutineCannotStartOnAHiddenObject) {
    LogCapture capture;
    object.SetActive(false);
    // Calling Counter() only creates the routine; its body runs when it is started. The refused
    // start therefore leaves the counter at 0.
    EXPECT_FALSE(host.StartCoroutine(host.Counter()).IsRunning());
    EXPECT_EQ(host.counter, 0);
    EXPECT_TRUE(capture.HasFragment("not shown"));
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
    LogCapture capture;
    RoutineHandle handle = host.StartCoroutine(host.Throws());
    world.RunFrames(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(capture.Has(LogLevel::Error, "Routine failed: broken"));
}

TEST_F(RoutineTest, DelayedCallsRunOnceOrRepeatAndCanBeCancelled) {
    int once = 0, repeated = 0;
    host.Invoke([&] { ++once; }, 0.05f);
    host.InvokeRepeating([&] { ++repeated; }, 0.0f, 0.1f);
    // Frame 27 lies midway between the calls at 0.4 s (frame 24) and 0.5 s (frame 30), so a small
    // rounding of the time cannot change the count.
    world.RunFrames(27); // 0.45 s: calls at 0, 0.1, 0.2, 0.3 and 0.4
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 5);
    host.CancelInvoke();
    EXPECT_FALSE(host.IsInvoking());
    // Half a second more would have brought about five further calls.
    world.RunFrames(30);
    EXPECT_EQ(repeated, 5);
}
