// A shot that can never settle is discarded, and play goes on.

#include "shooting/ShotFixture.h"

#include "platform/Rigidbody2D.h"

using namespace gameworld;

namespace {

class LostShotTest : public ShotWorld {};

TEST_F(LostShotTest, AShotHeadingOutAtTheBottomIsDiscardedAndThePlayerMayShootAgain) {
    Play(Level(2, 1, "0 0 0 0 1 1 1 0 0 0 7\n"));
    Ball* shot = Loaded();
    ASSERT_NE(shot, nullptr);
    engine::Ref<Ball> shotRef = shot;
    Shoot({0.0f, 3.0f});
    ASSERT_TRUE(shot->setTarget);
    // Something sent the flight downwards (a re-aim at a bubble that fell meanwhile).
    shot->target = {0, -10, 0};
    shot->transform().setPosition({0, shot->bottomBorder - 0.1f, 0});
    if (auto* body = shot->GetComponent<engine::Rigidbody2D>()) body->setVelocity({0, -15});
    ASSERT_TRUE(world.RunUntil([&] { return !shotRef; }, 60));
    EXPECT_TRUE(log.HasFragment("The shot left the field at the bottom"));
    EXPECT_TRUE(
        world.RunUntil([this] { return Status() == GameState::Playing && !Controller().newBall2; }, 300));
}

} // namespace
