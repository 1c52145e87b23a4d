/*
 * Plays one matching shot through to its score: the loaded bubble is made blue, joins three blue
 * ones, and all four must pop before play reopens for the next shot.
 */
#include "shooting/ShotFixture.h"

#include "shooting/ColorManager.h"

using namespace gameworld;

namespace {

class ShotResultTest : public ShotWorld {};

TEST_F(ShotResultTest, AShotIntoABlueRowPopsItScoresAndFreesTheNextShot) {
    Play(Level(2, 1, "0 0 0 0 1 1 1 0 0 0 7\n"));
    Ball* shot = Loaded();
    ASSERT_NE(shot, nullptr);
    shot->GetComponent<ColorManager>()->SetColor(ItemColor::BLUE);
    mainscript::score = 0;
    // Refs turn empty when their bubbles are destroyed, which the wait below looks for; raw
    // pointers would dangle.
    engine::Ref<Ball> shotRef = shot;
    std::vector<engine::Ref<Ball>> row = {Cell(0, 4).Busy(), Cell(0, 5).Busy(), Cell(0, 6).Busy()};
    Shoot({0.0f, 3.0f});
    EXPECT_TRUE(log.Has("GameState: BlockedGame"));
    ASSERT_TRUE(world.RunUntil([&] { return !shotRef && !row[0] && !row[1] && !row[2]; }, 300));
    // Four bubbles in a group: 20 + 30 + 40 + 50.
    EXPECT_EQ(mainscript::score, 140);
    ASSERT_TRUE(
        world.RunUntil([this] { return Status() == GameState::Playing && !Controller().newBall; }, 300));
    EXPECT_EQ(Controller().ComboCount(), 2) << "an ordinary shot matches twice";
}

} // namespace
