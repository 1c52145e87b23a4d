/*
 * Checks how Rigidbody2D drives a Box2D body and keeps it in step with the object's transform. The
 * tests change a component or transform, advance the world and compare velocity, mass and pose,
 * sometimes reading the b2Body directly to see what Box2D itself holds. Where exact step counts
 * matter they call Simulate with kStep; where frames matter, as for deferred destruction, they use
 * RunFrames, whose 60 frames hold 50 physics steps. Expected values are worked out from the step
 * length, so kStep cannot change alone.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "platform/PhysicsScene.h"

namespace engine {
namespace {
using namespace engine::testing;

constexpr float kStep = 0.02f;

// One push and the velocities it must give, first right after AddForce and then after one step. A
// force acts through the step, push / mass * kStep: 10 / 2 * 0.02 = 0.1. An impulse acts at once
// as push / mass: 10 / 2 = 5, and the step adds nothing.
struct ForceCase {
    const char* name;
    ForceMode2D mode;
    Vector2 push;
    float mass;
    Vector2 velocityAtOnce;
    Vector2 velocityAfterStep;
};

class PhysicsForce : public ::testing::TestWithParam<ForceCase> {};

TEST_P(PhysicsForce, ChangesVelocityByMode) {
    const ForceCase& c = GetParam();
    World world;
    GameObject& o = MakeCircle(world, "Ball", {0, 0});
    auto& body = o.AddComponent<Rigidbody2D>();
    // Without this, gravity would add to the vertical speed in each step and hide the effect of
    // the push.
    body.setGravityScale(0);
    body.setMass(c.mass);
    body.AddForce(c.push, c.mode);
    EXPECT_NEAR(body.velocity().x, c.velocityAtOnce.x, 1e-5f);
    EXPECT_NEAR(body.velocity().y, c.velocityAtOnce.y, 1e-5f);
    world.physics().Simulate(kStep);
    EXPECT_NEAR(body.velocity().x, c.velocityAfterStep.x, 1e-5f);
    EXPECT_NEAR(body.velocity().y, c.velocityAfterStep.y, 1e-5f);
    // No new AddForce comes before this step, so a force that was not cleared would raise the
    // first case from 0.1 to 0.2.
    world.physics().Simulate(kStep);
    EXPECT_NEAR(body.velocity().x, c.velocityAfterStep.x, 1e-5f) << "a force lasts one step";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsForce,
    ::testing::Values(ForceCase{"Force", ForceMode2D::Force, {10, 0}, 2, {0, 0}, {0.1f, 0}},
                      ForceCase{"ForceLightBody", ForceMode2D::Force, {0, -4}, 0.5f, {0, 0}, {0, -0.16f}},
                      ForceCase{"Impulse", ForceMode2D::Impulse, {10, 0}, 2, {5, 0}, {5, 0}},
                      ForceCase{"ImpulseLightBody", ForceMode2D::Impulse, {0, -4}, 0.5f, {0, -8}, {0, -8}}),
    [](const auto& info) { return std::string(info.param.name); });

// Box2D derives mass from the fixtures and their density, and does so again when fixtures change.
// The test therefore adds, resizes, scales and switches off areas and freezes rotation, and after
// these changes still expects the mass that was set, or 1 when none was. The 3 by 3 crate, for
// instance, weighs 1 and not 9.
TEST(PhysicsBody, MassStaysWhatWasSetWhateverTheAreas) {
    World world;
    GameObject& o = MakeBox(world, "Crate", {0, 0}, {3, 3});
    auto& body = o.AddComponent<Rigidbody2D>();
    EXPECT_FLOAT_EQ(body.body()->GetMass(), 1);
    body.setMass(4);
    o.AddComponent<CircleCollider2D>().setRadius(2);
    EXPECT_FLOAT_EQ(body.body()->GetMass(), 4);
    o.GetComponent<BoxCollider2D>()->setSize({10, 10});
    o.transform().setLocalScale({2, 2, 1});
    world.physics().SyncTransforms();
    EXPECT_FLOAT_EQ(body.body()->GetMass(), 4);
    o.GetComponent<CircleCollider2D>()->setEnabled(false);
    body.setFreezeRotation(true);
    EXPECT_FLOAT_EQ(body.body()->GetMass(), 4);
}

TEST(PhysicsBody, GravityScaleDecidesTheFall) {
    World world;
    GameObject& still = MakeCircle(world, "Still", {0, 0});
    still.AddComponent<Rigidbody2D>().setGravityScale(0);
    GameObject& falling = MakeCircle(world, "Falling", {5, 0});
    falling.AddComponent<Rigidbody2D>();
    GameObject& floating = MakeCircle(world, "Floating", {10, 0});
    floating.AddComponent<Rigidbody2D>().setGravityScale(-0.5f);
    world.RunFrames(60); // 50 steps, one second

    EXPECT_EQ(still.transform().position(), (Vector3{0, 0, 0}));
    // The wide tolerance allows for stepwise integration: velocity is updated before position, so
    // 50 steps fall 9.81 * 0.02 * 0.02 * 1275 = 5.0, not the exact 4.905. The velocity has no such
    // error, hence the tighter bound on it.
    EXPECT_NEAR(falling.transform().position().y, -9.81f / 2, 0.15f);
    EXPECT_NEAR(falling.GetComponent<Rigidbody2D>()->velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(floating.GetComponent<Rigidbody2D>()->velocity().y, 9.81f / 2, 1e-3f);
}

// The paddle's top is at y = 0.25, so the rock of radius 0.5 comes to rest with its centre near
// 0.75. Its mass of 100 would push a dynamic paddle down at once. The paddle is 4 wide and travels
// 1, so it stays under the rock.
TEST(PhysicsBody, KinematicBodyFollowsItsVelocityAndIsNotPushed) {
    World world;
    GameObject& paddle = MakeBox(world, "Paddle", {0, 0}, {4, 0.5f});
    auto& body = paddle.AddComponent<Rigidbody2D>();
    body.setIsKinematic(true);
    body.setVelocity({1, 0});
    GameObject& rock = MakeCircle(world, "Rock", {0, 1}, 0.5f);
    rock.AddComponent<Rigidbody2D>().setMass(100);
    auto& log = paddle.AddComponent<ContactRecorder>();
    for (int i = 0; i < 50; ++i)
        world.physics().Simulate(kStep);

    EXPECT_NEAR(paddle.transform().position().x, 1, 1e-4f);
    EXPECT_NEAR(paddle.transform().position().y, 0, 1e-6f) << "neither gravity nor the rock moves it";
    EXPECT_GT(rock.transform().position().y, 0.7f) << "the rock rests on it";
    EXPECT_EQ(log.Count("collision enter Rock"), 1);

    // Box2D gives a kinematic body a mass of 0, so going back to dynamic has to restore the mass
    // of 1 checked at the end. Half a second of falling covers about 1.27 units, enough for the
    // bound of -1.
    body.setIsKinematic(false);
    body.setVelocity({0, 0});
    for (int i = 0; i < 25; ++i)
        world.physics().Simulate(kStep);
    EXPECT_LT(paddle.transform().position().y, -1) << "dynamic again: falls";
    EXPECT_FLOAT_EQ(body.body()->GetMass(), 1);
}

// An area without a rigidbody sits on a static body of its own. Adding a Rigidbody2D moves it to
// that component's body, and removing the component gives it a static one again. A Box2D fixture
// belongs to one body for life, so the test asks the area for its fixture anew each time and keeps
// no pointer across a change.
TEST(PhysicsBody, BodyAddedAndRemovedAtRunTime) {
    World world;
    GameObject& crate = MakeBox(world, "Crate", {0, 5});
    auto* area = crate.GetComponent<Collider2D>();
    ASSERT_EQ(area->attachedRigidbody(), nullptr);
    b2Body* staticBody = area->fixture()->GetBody();
    EXPECT_EQ(staticBody->GetType(), b2_staticBody);

    auto& body = crate.AddComponent<Rigidbody2D>();
    EXPECT_EQ(area->attachedRigidbody(), &body);
    EXPECT_EQ(area->fixture()->GetBody(), body.body());
    EXPECT_EQ(world.physics().box2d().GetBodyCount(), 1) << "the area's own static body went";
    world.RunFrames(30);
    float fallen = crate.transform().position().y;
    EXPECT_LT(fallen, 4);

    world.Destroy(body);
    // Destroy takes effect only once a frame has run, so the component is looked up after this.
    world.RunFrames(1);
    ASSERT_EQ(crate.GetComponent<Rigidbody2D>(), nullptr);
    EXPECT_EQ(area->attachedRigidbody(), nullptr);
    EXPECT_EQ(area->fixture()->GetBody()->GetType(), b2_staticBody);
    world.RunFrames(30);
    EXPECT_FLOAT_EQ(crate.transform().position().y, fallen) << "static again";
    // The new static body must stand where the crate had fallen to, not where it was created.
    EXPECT_EQ(world.physics().OverlapCircle({0, fallen}, 0.1f), area);
}

// An inactive object has no Box2D body, so the component itself has to hold the velocity
// meanwhile. The impulse still counts: 3 + 2 / 1 = 5. On activation the body starts from the
// transform's present position, and one step gives 10 + 5 * 0.02 = 10.1.
TEST(PhysicsBody, HiddenBodyRemembersItsVelocity) {
    World world;
    GameObject& ball = MakeBall(world, "Ball", {0, 0}, {3, 0});
    ball.SetActive(false);
    EXPECT_EQ(world.physics().box2d().GetBodyCount(), 0);
    auto& body = *ball.GetComponent<Rigidbody2D>();
    body.AddForce({2, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(body.velocity().x, 5, 1e-5f);
    ball.transform().setPosition({10, 0});
    ball.SetActive(true);
    EXPECT_NEAR(body.velocity().x, 5, 1e-5f);
    world.physics().Simulate(kStep);
    EXPECT_NEAR(ball.transform().position().x, 10.1f, 1e-4f);
}

// Velocity is in world units while the ball's transform is relative to a board scaled by 2. One
// step moves the ball 0.1 in the world, which is 0.05 locally. After the board moves to (0, 3) the
// ball stands at 2 * 0.05 = 0.1, and the next step takes it to 0.2.
TEST(PhysicsBody, CodeMovesBodiesAndStepsMoveTheirTransformsUnderAParent) {
    World world;
    GameObject& board = world.CreateGameObject("Board");
    board.transform().setPosition({10, 0});
    board.transform().setLocalScale({2, 2, 1});
    GameObject& ball = world.CreateGameObject("Ball", &board.transform());
    ball.AddComponent<CircleCollider2D>();
    auto& body = ball.AddComponent<Rigidbody2D>();
    body.setGravityScale(0);
    body.setVelocity({5, 0});
    EXPECT_FLOAT_EQ(body.body()->GetPosition().x, 10);

    world.physics().Simulate(kStep);
    EXPECT_NEAR(ball.transform().position().x, 10.1f, 1e-4f);
    EXPECT_NEAR(ball.transform().localPosition().x, 0.05f, 1e-4f) << "local values are the parent's";

    board.transform().setPosition({0, 3}); // carries the ball: the body follows
    world.physics().Simulate(kStep);
    EXPECT_NEAR(body.body()->GetPosition().x, 0.2f, 1e-4f);
    EXPECT_NEAR(body.body()->GetPosition().y, 3, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 5, 1e-5f) << "moving it keeps its speed";
}

TEST(PhysicsBody, FrozenRotationIsNotTurnedByContacts) {
    for (bool freeze : {false, true}) {
        SCOPED_TRACE(freeze);
        World world;
        // A box landing on a corner turns over unless its rotation is frozen.
        GameObject& crate = MakeBox(world, "Crate", {0, 2});
        crate.transform().setRotation(30);
        crate.AddComponent<Rigidbody2D>().setFreezeRotation(freeze);
        MakeBox(world, "Ground", {0, 0}, {10, 1});
        // The lowest corner starts about 0.8 above the ground and lands after roughly 0.4 s, which
        // leaves time to turn over within the second.
        world.RunFrames(60);
        if (freeze)
            EXPECT_FLOAT_EQ(crate.transform().rotation(), 30);
        else
            EXPECT_GT(std::fabs(crate.transform().rotation() - 30), 5);
    }
}

} // namespace
} // namespace engine
