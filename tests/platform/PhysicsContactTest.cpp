/*
 * Checks which contact callbacks objects receive, in what order and at which step, and that they
 * stay right when areas are moved, hidden, resized or destroyed, even from inside a callback.
 * ContactRecorder components turn callbacks into strings such as "trigger enter Zone", which the
 * tests count or compare as whole lists. Most scenes advance by exact physics steps through Steps;
 * those that need deferred destruction or long rests run frames. A step judges contacts at the
 * poses it starts from and moves bodies afterwards, so an overlap reached in one step is reported
 * in the next. The expected step numbers rest on this.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <box2d/b2_body.h>

#include "platform/PhysicsScene.h"

namespace engine {
namespace {
using namespace engine::testing;
using Events = std::vector<std::string>;

constexpr float kStep = 0.02f;

// Runs physics alone, without frames, so that a test knows exactly how many steps have passed and
// where a moving ball is.
void Steps(World& world, int count) {
    for (int i = 0; i < count; ++i)
        world.physics().Simulate(kStep);
}

// A ball crosses a trigger zone: 0.25 radius at 10 units/s, 0.2 per step.
struct Crossing {
    // Declared first because the initialisers below build their objects in it. The world owns
    // those objects, so a reference here goes stale when a test destroys its object.
    World world;
    GameObject& ball = MakeBall(world, "Ball", {-2, 0}, {10, 0});
    GameObject& zone = MakeBox(world, "Zone", {0, 0});
    ContactRecorder& ballLog = ball.AddComponent<ContactRecorder>();
    ContactRecorder& zoneLog = zone.AddComponent<ContactRecorder>();
    Crossing() { zone.GetComponent<Collider2D>()->setIsTrigger(true); }
};

// The zone reaches 0.5 from its centre and the ball adds 0.25, so they overlap while |x| is below
// 0.75. The ball stands at -0.6 after 7 steps, which makes step 8 the one that reports the enter,
// and at 0.8 after 14, so step 15 reports the exit.
TEST(PhysicsContacts, TriggerEntersOnceStaysEachStepExitsWhenApart) {
    Crossing scene;
    Steps(scene.world, 30);
    // Overlapping at x = -0.6 ... 0.6, seven steps: one enter, six stays, then the exit.
    Events expected{"trigger enter Zone"};
    for (int i = 0; i < 6; ++i)
        expected.push_back("trigger stay Zone");
    expected.push_back("trigger exit Zone");
    EXPECT_EQ(scene.ballLog.events, expected);
    EXPECT_EQ(scene.zoneLog.Count("trigger enter Ball"), 1);
    EXPECT_EQ(scene.zoneLog.Count("trigger stay Ball"), 6);
    EXPECT_EQ(scene.zoneLog.Count("trigger exit Ball"), 1);
    EXPECT_NEAR(scene.ball.transform().position().x, 4, 1e-3f) << "a trigger pushes nothing";
}

TEST(PhysicsContacts, CollisionMatrixBlocksAPairOfLayers) {
    Crossing scene;
    scene.ball.setLayer(9);
    scene.zone.setLayer(10);
    // The pair is given in the other order than in the query below: the matrix is symmetric.
    scene.world.physics().IgnoreLayerCollision(10, 9);
    EXPECT_TRUE(scene.world.physics().GetIgnoreLayerCollision(9, 10));
    // Ten steps bring the ball to x = 0, the middle of the zone, where only the matrix can explain
    // an empty log.
    Steps(scene.world, 10);
    EXPECT_TRUE(scene.ballLog.events.empty());
    // Lifted while inside: the pair is judged again and begins touching.
    scene.world.physics().IgnoreLayerCollision(9, 10, false);
    Steps(scene.world, 2);
    EXPECT_EQ(scene.ballLog.Count("trigger enter Zone"), 1);
    // Blocked again while still overlapping: the contact ends.
    scene.world.physics().IgnoreLayerCollision(9, 10);
    Steps(scene.world, 1);
    EXPECT_EQ(scene.ballLog.Count("trigger exit Zone"), 1);
    // Contact by distance lasts to about 0.75. The ball is at 0.6 after 13 steps, so it had not
    // yet left by itself.
    EXPECT_LT(scene.ball.transform().position().x, 0.76f) << "ended by the matrix, not by leaving";
}

// The ball stays on layer 0 and the zone starts there too, so the blocked pair 0 and 10 does not
// matter at first. Moving the zone to layer 10 while the ball is at x = -0.2 must end the running
// contact, not just prevent new ones.
TEST(PhysicsContacts, LayerChangeOfATouchingAreaIsJudgedAgain) {
    Crossing scene;
    scene.world.physics().IgnoreLayerCollision(0, 10);
    Steps(scene.world, 9);
    ASSERT_EQ(scene.ballLog.Count("trigger enter Zone"), 1);
    scene.zone.setLayer(10);
    Steps(scene.world, 1);
    EXPECT_EQ(scene.ballLog.Count("trigger exit Zone"), 1);
}

TEST(PhysicsContacts, AreasSwitchedOffTakePartInNothing) {
    Crossing scene;
    Steps(scene.world, 3);
    scene.zone.GetComponent<Collider2D>()->setEnabled(false); // between steps, before touching
    // From x = -1.4 the ball goes on to 2.6, right through the place of the zone.
    Steps(scene.world, 20);
    EXPECT_TRUE(scene.ballLog.events.empty());
    EXPECT_TRUE(scene.zoneLog.events.empty());
}

// Both ways of switching off must behave alike. The exit waits for the next step, so code that
// disables an area is not called back in the middle of its own call.
TEST(PhysicsContacts, SwitchingOffWhileTouchingExitsAtTheNextStep) {
    for (bool hideObject : {false, true}) {
        SCOPED_TRACE(hideObject ? "object hidden" : "collider switched off");
        Crossing scene;
        Steps(scene.world, 9);
        ASSERT_EQ(scene.ballLog.Count("trigger enter Zone"), 1);
        if (hideObject)
            scene.zone.SetActive(false);
        else
            scene.zone.GetComponent<Collider2D>()->setEnabled(false);
        EXPECT_EQ(scene.ballLog.Count("trigger exit Zone"), 0) << "not inside the call";
        Steps(scene.world, 1);
        EXPECT_EQ(scene.ballLog.events.back(), "trigger exit Zone");
        EXPECT_EQ(scene.ballLog.Count("trigger exit Zone"), 1);
        // After ten steps the ball is at x = 0, on the zone's centre. The zone itself, being off,
        // must not turn up in the query.
        EXPECT_EQ(scene.world.physics().OverlapCircle(scene.zone.transform().position().xy(), 0.1f),
                  scene.ball.GetComponent<Collider2D>());
        // Back on while still overlapping: a fresh enter.
        scene.zone.SetActive(true);
        // Both switches are turned on in either case; the one that was never off simply stays on.
        scene.zone.GetComponent<Collider2D>()->setEnabled(true);
        Steps(scene.world, 1);
        EXPECT_EQ(scene.ballLog.events.back(), "trigger enter Zone");
    }
}

// In a Collision2D, collider, gameObject and rigidbody describe the other side, while
// otherCollider is the receiver's own. The relative velocity is the other's minus one's own, so
// the two sides see opposite signs. After a fall of 1 unit the ball arrives at about 4.4, beyond
// the bound of 3. The rigidbody is null for the ground because it has none.
TEST(PhysicsContacts, CollisionReportsTheOtherSide) {
    World world;
    GameObject& ball = MakeCircle(world, "Ball", {0, 2}, 0.5f);
    auto& body = ball.AddComponent<Rigidbody2D>();
    GameObject& ground = MakeBox(world, "Ground", {0, 0}, {10, 1});
    auto& ballLog = ball.AddComponent<ContactRecorder>();
    auto& groundLog = ground.AddComponent<ContactRecorder>();
    world.RunFrames(90); // 1.5 s: falls 1 unit, lands, rests

    ASSERT_EQ(ballLog.Count("collision enter Ground"), 1);
    ASSERT_EQ(groundLog.Count("collision enter Ball"), 1);
    EXPECT_GT(ballLog.Count("collision stay Ground"), 10);
    EXPECT_EQ(ballLog.Count("collision exit Ground"), 0);

    const Collision2D& seenByBall = ballLog.collisions.front();
    EXPECT_EQ(seenByBall.collider, ground.GetComponent<Collider2D>());
    EXPECT_EQ(seenByBall.otherCollider, ball.GetComponent<Collider2D>());
    EXPECT_EQ(seenByBall.gameObject, &ground);
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    EXPECT_NEAR(seenByBall.point.y, 0.5f, 0.05f);
    EXPECT_GT(seenByBall.relativeVelocity.y, 3) << "the ground comes up at the falling ball";

    const Collision2D& seenByGround = groundLog.collisions.front();
    EXPECT_EQ(seenByGround.gameObject, &ball);
    EXPECT_EQ(seenByGround.rigidbody, &body);
    EXPECT_LT(seenByGround.relativeVelocity.y, -3);
    EXPECT_NEAR(ball.transform().position().y, 1, 0.02f) << "resting on the ground";
}

TEST(PhysicsContacts, BouncinessKeepsTheSpeed) {
    World world;
    GameObject& ball = MakeBall(world, "Ball", {0, 0}, {5, 0});
    ball.GetComponent<Collider2D>()->setBounciness(1);
    ball.GetComponent<Collider2D>()->setFriction(0);
    MakeBox(world, "Wall", {2, 0}, {1, 4});
    // The ball touches the wall at x = 1.25 after about 13 steps of 0.1, so 30 steps include the
    // way back.
    Steps(world, 30);
    EXPECT_NEAR(ball.GetComponent<Rigidbody2D>()->velocity().x, -5, 0.05f);
}

// Two balls reach the zone in the same step; the zone has a second listening behaviour.
struct TwoBallsCrossing : Crossing {
    // At y = 0.6 the twin clears the ball, as 0.6 exceeds the two radii of 0.25 together, yet
    // still overlaps the zone's upper edge. It first does so at x = -0.6, the same position as the
    // ball, so both enters fall into one step.
    GameObject& twin = MakeBall(world, "Twin", {-2, 0.6f}, {10, 0});
    ContactRecorder& secondZoneLog = zone.AddComponent<ContactRecorder>();
    // A Ref turns false once its object is destroyed, whereas the plain references above would
    // dangle. Tests that destroy objects must ask these before touching a log.
    Ref<GameObject> zoneRef{zone}, ballRef{ball}, twinRef{twin};
};

// The first recorder destroys each ball while the step is still handing out contacts. The
// remaining deliveries for that ball have to be dropped, which is why the second recorder on the
// zone hears nothing. The ball's own log went with it and cannot be read here.
TEST(PhysicsContacts, DestroyingTheOtherInsideACallbackIsSafe) {
    TwoBallsCrossing scene;
    scene.zoneLog.onTriggerEnter = [&](Collider2D& other) {
        scene.world.DestroyImmediate(other.gameObject());
    };
    Steps(scene.world, 30);
    EXPECT_FALSE(scene.ballRef);
    EXPECT_FALSE(scene.twinRef);
    EXPECT_EQ(scene.zoneLog.events, (Events{"trigger enter Ball", "trigger enter Twin"}));
    EXPECT_TRUE(scene.secondZoneLog.events.empty()) << "each ball was gone before its turn";
}

// The zone goes during the first enter it hears. Which side is told first is left open, so the
// ball may have heard one enter or none. No stay or exit may follow, since there is no collider
// left to pass to the callback.
TEST(PhysicsContacts, DestroyingItselfInsideACallbackIsSafe) {
    TwoBallsCrossing scene;
    scene.zoneLog.onTriggerEnter = [&](Collider2D&) { scene.world.DestroyImmediate(scene.zone); };
    Steps(scene.world, 30);
    ASSERT_FALSE(scene.zoneRef);
    ASSERT_TRUE(scene.ballRef);
    EXPECT_LE(scene.ballLog.Count("trigger enter Zone"), 1);
    EXPECT_EQ(scene.ballLog.Count("trigger stay Zone") + scene.ballLog.Count("trigger exit Zone"), 0);
}

// Unlike destroying, switching off leaves the collider in place, so the enter under way still
// reaches both recorders and both sides. The next step then delivers the exits. For two balls the
// second recorder gets 2 enters and 2 exits, 4 events in all.
TEST(PhysicsContacts, SwitchingTheOtherOffInsideACallbackExitsNextStep) {
    TwoBallsCrossing scene;
    scene.zoneLog.onTriggerEnter = [&](Collider2D& other) { other.setEnabled(false); };
    Steps(scene.world, 30);
    EXPECT_EQ(scene.ballLog.events, (Events{"trigger enter Zone", "trigger exit Zone"}));
    EXPECT_EQ(
        scene.secondZoneLog.Count("trigger enter Ball") + scene.secondZoneLog.Count("trigger enter Twin"), 2);
    EXPECT_EQ(scene.secondZoneLog.Count("trigger exit Ball") + scene.secondZoneLog.Count("trigger exit Twin"),
              2);
    EXPECT_EQ(scene.secondZoneLog.events.size(), 4u) << "no stays";
}

TEST(PhysicsContacts, AreaDestroyedWhileTouchingEndsQuietly) {
    Crossing scene;
    scene.ball.GetComponent<Rigidbody2D>()->setVelocity({0, 0});
    scene.ball.transform().setPosition({0, 0});
    scene.world.RunFrames(6);
    ASSERT_EQ(scene.zoneLog.Count("trigger enter Ball"), 1);
    scene.world.Destroy(scene.ball); // goes at the end of the next frame
    scene.world.RunFrames(1);
    // Read after the frame that removes the ball, because that frame may still have added a stay.
    int stays = scene.zoneLog.Count("trigger stay Ball");
    scene.world.RunFrames(5);
    EXPECT_EQ(scene.zoneLog.Count("trigger stay Ball"), stays);
    EXPECT_EQ(scene.zoneLog.Count("trigger exit Ball"), 0) << "nothing is left to hand over";
    EXPECT_EQ(Names(scene.world.physics().OverlapCircleAll({0, 0}, 0.3f)), Events{"Zone"});
}

// After three seconds without movement the ball is at rest, and Box2D lets such bodies sleep.
// Moving a static area by its transform must nevertheless reach it, both when a zone arrives and
// when its support vanishes. In the half second after the ground has gone it falls about 1.2 units
// from y = 1, hence below 0.
TEST(PhysicsContacts, AreasMovedByCodeReachABodyAtRest) {
    World world;
    GameObject& ball = MakeCircle(world, "Ball", {0, 1.01f}, 0.5f);
    ball.AddComponent<Rigidbody2D>();
    auto& log = ball.AddComponent<ContactRecorder>();
    GameObject& ground = MakeBox(world, "Ground", {0, 0}, {10, 1});
    GameObject& zone = MakeBox(world, "Zone", {20, 0});
    zone.GetComponent<Collider2D>()->setIsTrigger(true);
    world.RunFrames(180); // three seconds at rest
    ASSERT_EQ(log.Count("collision enter Ground"), 1);

    zone.transform().setPosition(ball.transform().position());
    world.RunFrames(3);
    EXPECT_EQ(log.Count("trigger enter Zone"), 1);
    ground.transform().setPosition({0, -50});
    world.RunFrames(30);
    EXPECT_EQ(log.Count("collision exit Ground"), 1);
    EXPECT_LT(ball.transform().position().y, 0) << "falls once the ground has gone";
}

// A body standing still whose areas are all triggers sleeps through the steps while nothing
// changes (Box2D then passes over its contacts with still areas). Whatever then happens to it or
// around it must give the very contacts and poses of a world where something changes every step,
// so that no body ever sleeps.
struct SleepRun {
    // Each entry holds step number, object name and event, as in "60 Sleeper: trigger enter Zone",
    // so a contact that comes one step late makes two runs differ.
    Events events;
    // Two per step, the sleeper's first and then the runner's.
    std::vector<Vector3> poses;
    bool slept = false;
};

// Plays one fixed script of changes and records what the sleeper and the runner go through. The
// flag is the sole difference between two runs, so any difference in the result comes from
// sleeping. Each change is made before that step's Simulate and can therefore show up under the
// same step number.
SleepRun RunSleepScene(bool stirEveryStep) {
    World world;
    SleepRun run;
    auto sensor = [&](const std::string& name, Vector2 at) -> GameObject& {
        GameObject& o = MakeCircle(world, name, at, 0.25f);
        o.GetComponent<Collider2D>()->setIsTrigger(true);
        o.AddComponent<Rigidbody2D>().setGravityScale(0);
        return o;
    };
    GameObject& sleeper = sensor("Sleeper", {0, 0});
    GameObject& twin = sensor("Twin", {0.3f, 0}); // touching the sleeper, asleep too
    GameObject& zone = MakeBox(world, "Zone", {5, 0});
    zone.GetComponent<Collider2D>()->setIsTrigger(true);
    MakeBox(world, "Post", {5, 5});
    GameObject& runner = MakeBall(world, "Runner", {-6, 0.1f}, {0, 0});
    runner.GetComponent<Collider2D>()->setIsTrigger(true);
    auto log = [&](GameObject& o) { o.AddComponent<ContactRecorder>(); };
    log(sleeper);
    log(twin);
    log(runner);

    Collider2D& zoneArea = *zone.GetComponent<Collider2D>();
    for (int step = 0; step < 260; ++step) {
        switch (step) {
        case 20:
            // From here the runner moves 0.08 per step. After step 88 it is at x = -0.48, about
            // 0.49 from the sleeper and just inside the radii's sum of 0.5, so step 89 reports the
            // enter.
            runner.GetComponent<Rigidbody2D>()->setVelocity({4, 0});
            break; // through both
        case 60:
            zone.transform().setPosition({0, 0});
            break; // onto them
        case 70:
            zone.transform().setPosition({0, 30});
            break;
        case 80:
            zone.transform().setPosition({0.1f, -0.2f});
            break;
        case 90:
            zoneArea.setEnabled(false);
            break;
        case 100:
            zoneArea.setEnabled(true);
            break;
        case 110:
            zone.transform().setRotation(45);
            break;
        case 120:
            // The twin's reference is dead from here on, so the loop after Simulate reads the
            // sleeper and the runner only.
            world.DestroyImmediate(twin);
            break;
        case 130:
            sleeper.transform().setPosition({5, 5});
            break; // onto the post
        case 150:
            sleeper.GetComponent<Rigidbody2D>()->setVelocity({0, -2});
            break;
        case 170:
            // Twenty steps of 0.04 have brought the sleeper from y = 5 to 4.2, clear of the post.
            sleeper.GetComponent<Rigidbody2D>()->setVelocity({0, 0});
            break;
        case 200:
            zone.transform().setPosition(sleeper.transform().position());
            break;
        case 230:
            // From (5, 4.2) a radius of 3 also takes in the post at (5, 5), which gives the enter
            // at step 230.
            sleeper.GetComponent<CircleCollider2D>()->setRadius(3);
            break; // grows onto the zone
        default:
            break;
        }
        // Setting the gravity it has changes nothing but whether bodies may sleep.
        if (stirEveryStep) world.physics().setGravity(world.physics().gravity());
        world.physics().Simulate(kStep);
        // Asked after each step, since a later change may wake the body again.
        if (b2Body* body = sleeper.GetComponent<Rigidbody2D>()->body(); body && !body->IsAwake())
            run.slept = true;
        for (GameObject* o : {&sleeper, &runner})
            for (const std::string& e : o->GetComponent<ContactRecorder>()->events)
                run.events.push_back(std::to_string(step) + " " + o->name() + ": " + e);
        // Emptied after each step; otherwise old events would be recorded again under later step
        // numbers.
        sleeper.GetComponent<ContactRecorder>()->events.clear();
        runner.GetComponent<ContactRecorder>()->events.clear();
        run.poses.push_back(sleeper.transform().position());
        run.poses.push_back(runner.transform().position());
    }
    return run;
}

// Events and poses are compared exactly, with no tolerance: sleeping must not change results at
// all. The first two checks make sure the comparison means something, as the calm world must
// really have slept and the stirred one must not.
TEST(PhysicsContacts, BodiesSleepingThroughStillStepsMeetWhatAWakefulWorldMeets) {
    SleepRun calm = RunSleepScene(false);
    SleepRun stirred = RunSleepScene(true);
    EXPECT_TRUE(calm.slept) << "the resting body slept in the calm world";
    EXPECT_FALSE(stirred.slept);
    EXPECT_EQ(calm.events, stirred.events);
    EXPECT_EQ(calm.poses, stirred.poses);
    // What the scene is about happened.
    auto has = [&](const std::string& event) {
        return std::find(calm.events.begin(), calm.events.end(), event) != calm.events.end();
    };
    // Two runs in which nothing happened would also be equal, so landmarks of the script are
    // looked up as well. The calm run is enough, being compared with the other above.
    for (const char* event : {"60 Sleeper: trigger enter Zone", "70 Sleeper: trigger exit Zone",
                              "89 Sleeper: trigger enter Runner", "90 Sleeper: trigger exit Zone",
                              "119 Sleeper: trigger stay Twin", "130 Sleeper: trigger enter Post",
                              "170 Sleeper: trigger exit Post", "200 Sleeper: trigger enter Zone",
                              "230 Sleeper: trigger enter Post"})
        EXPECT_TRUE(has(event)) << event;
}

// Steps leave areas unsynced while no pushed body is near them: a turning board must still
// reach a body at rest, whether it turns a little each frame or all at once, and a query in
// between must see it where it is.
struct TurnCase {
    const char* name;
    int frames;
    float degreesPerFrame;
};

class PhysicsTurningBoard : public ::testing::TestWithParam<TurnCase> {};

// The six cells stand at 180 to 330 degrees on a circle of radius 3, the ball at 0 degrees.
// Turning by -180 brings Cell0 to 0 and Cell1 to 30 degrees, and no other cell passes the ball on
// the way. The frames before the turn let the ball come to rest, so the turning alone has to bring
// about the contact.
TEST_P(PhysicsTurningBoard, AreasTurnedOntoABodyAtRestTouchIt) {
    const TurnCase& c = GetParam();
    World world;
    GameObject& ball = MakeCircle(world, "Ball", {3, 0}, 0.25f);
    ball.AddComponent<Rigidbody2D>().setGravityScale(0);
    auto& log = ball.AddComponent<ContactRecorder>();
    GameObject& board = world.CreateGameObject("Board");
    // Half a ring on the side away from the ball.
    for (int i = 0; i < 6; ++i) {
        float degrees = 180.0f + 30.0f * static_cast<float>(i);
        Vector2 at = Vector2{3, 0}.Rotated(degrees);
        MakeBox(world, "Cell" + std::to_string(i), at, {0.5f, 0.5f}, &board.transform())
            .GetComponent<Collider2D>()
            ->setIsTrigger(true);
    }
    world.RunFrames(30);
    ASSERT_TRUE(log.events.empty());

    for (int f = 0; f < c.frames; ++f) {
        board.transform().Rotate(c.degreesPerFrame);
        world.Frame();
    }
    world.RunFrames(3);
    EXPECT_EQ(log.Count("trigger enter Cell0"), 1) << "half a turn brings the first cell onto the ball";
    EXPECT_EQ(Names(world.physics().OverlapCircleAll(Vector2{3, 0}.Rotated(30), 0.1f)), (Events{"Cell1"}));
    // The cells now cover 0 to 150 degrees, so the place at 180 where Cell0 began must be empty; a
    // hit would come from a stale pose.
    EXPECT_TRUE(world.physics().OverlapCircleAll({-3, 0}, 0.1f).empty());

    // Another 30 degrees back puts Cell1 on the ball and takes Cell0 to -30, so one exit and one
    // enter are due.
    board.transform().Rotate(-30);
    world.RunFrames(3);
    EXPECT_EQ(log.Count("trigger exit Cell0"), 1);
    EXPECT_EQ(log.Count("trigger enter Cell1"), 1);
}

// Both cases add up to -180 degrees, 90 * -2 and 1 * -180, so the same end state is expected of
// each.
INSTANTIATE_TEST_SUITE_P(Cases, PhysicsTurningBoard,
                         ::testing::Values(TurnCase{"ALittleEachFrame", 90, -2},
                                           TurnCase{"AllAtOnce", 1, -180}),
                         [](const auto& info) { return std::string(info.param.name); });

// A new scale or size must not show up as an exit followed by a fresh enter while the areas still
// overlap. The size is multiplied by the scale of 2: a size of 0.5 reaches 0.5 * 2 / 2 = 0.5 from
// the centre, and 0.2 reaches 0.2. The ball at x = 0.6 is stopped, so only the zone's shape
// decides.
TEST(PhysicsContacts, ResizingATouchingAreaKeepsItsContact) {
    Crossing scene;
    scene.ball.GetComponent<Rigidbody2D>()->setVelocity({0, 0});
    scene.ball.transform().setPosition({0.6f, 0});
    Steps(scene.world, 2);
    ASSERT_EQ(scene.ballLog.events, (Events{"trigger enter Zone", "trigger stay Zone"}));

    scene.zone.transform().setLocalScale({2, 2, 1});
    Steps(scene.world, 1);
    scene.zone.GetComponent<BoxCollider2D>()->setSize({0.5f, 0.5f}); // still reaches x = 0.5
    Steps(scene.world, 1);
    EXPECT_EQ(scene.ballLog.events.back(), "trigger stay Zone");
    EXPECT_EQ(scene.ballLog.Count("trigger enter Zone"), 1);

    scene.zone.GetComponent<BoxCollider2D>()->setSize({0.2f, 0.2f}); // to x = 0.2, the ball starts at 0.35
    Steps(scene.world, 1);
    EXPECT_EQ(scene.ballLog.events.back(), "trigger exit Zone");
}

} // namespace
} // namespace engine
