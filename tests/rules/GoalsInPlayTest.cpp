// Top and Round goals played through the real game scene with the scripted pointer, under the
// rules checker: the counter the HUD shows is the one that decides the win.

#include "shooting/ShotFixture.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "board/LockLevelRounded.h"
#include "platform/Gui.h"
#include "platform/UiSlider.h"
#include "platform/UiText.h"
#include "progress/InitScript.h"
#include "rules/ProgressBarScript.h"
#include "shooting/ColorManager.h"

using namespace gameworld;

namespace {

class GoalsInPlayTest : public ShotWorld {
protected:
    std::string GoalLabel() { return world.Find("Target")->GetComponent<engine::UiText>()->text; }
    Ball& Centre() { return *world.FindGameObjectsWithTag("centerball").front()->GetComponent<Ball>(); }
    /// Runs until play is open again after a shot (or the level ends).
    void Settle() {
        world.RunFrames(5);
        world.RunUntil([this] { return Ready() || Status() == GameState::WinProccess; }, 600);
    }
};

// A ring around the centre; on a Round level map row r sits in lattice row r + 6.
std::string RoundBoard() {
    return "0 0 0 0 2 2 2 0 0 0 0\n"
           "0 0 0 2 3 3 2 0 0 0 0\n"
           "0 0 0 2 3 " +
           std::to_string(kCentre) +
           " 3 2 0 0 0\n"
           "0 0 0 2 3 3 2 0 0 0 0\n"
           "0 0 0 0 2 2 2 0 0 0 0\n";
}

TEST_F(GoalsInPlayTest, ARoundBoardCountsDownItsBubblesAndIsWonWhenOnlyTheCentreIsLeft) {
    Play(Level(1, 5, RoundBoard(), 20));
    EXPECT_EQ(GoalLabel(), "18") << "eighteen bubbles around the centre";
    engine::Vector3 centre = Centre().transform().position();
    // Green into the green rim pops it; the red ring stays on the centre.
    ShootColour(ItemColor::GREEN, CellPoint(10, 5));
    Settle();
    EXPECT_EQ(GoalLabel(), "6") << "the red ring is left";
    EXPECT_NEAR(engine::Vector3::Distance(Centre().transform().position(), centre), 0, 1e-3f)
        << "the board turns about its centre";
    ShootColour(ItemColor::RED, CellPoint(10, 5));
    Settle();
    EXPECT_EQ(Status(), GameState::WinProccess);
    EXPECT_EQ(GoalLabel(), "0");
    EXPECT_TRUE(Centre().gameObject().activeInHierarchy()) << "the centre stays";
}

TEST_F(GoalsInPlayTest, ARoundBoardHangsFromItsCentreAndTurnsWhereAShotHitsIt) {
    // A red ring on the centre, and a pair of blue hanging on nothing else.
    std::string board = "0 0 0 0 0 0 0 0 0 0 0\n"
                        "0 0 0 0 3 3 0 0 0 0 0\n"
                        "0 0 0 3 " +
                        std::to_string(kCentre) +
                        " 3 0 0 1 1 0\n"
                        "0 0 0 0 3 3 0 0 0 0 0\n";
    Play(Level(1, 4, board, 20));
    auto& lock = *world.Find("-Meshes")->GetComponent<LockLevelRounded>();
    engine::Ref<Ball> loose = Cell(8, 8).Busy();
    ASSERT_TRUE(loose);
    // A hit on the ring's right side, from below, turns the board counter-clockwise.
    ShootColour(ItemColor::GREEN, CellPoint(9, 5) + engine::Vector2{0.2f, 0});
    Settle();
    EXPECT_TRUE(!loose || loose->falling) << "bubbles that do not touch the centre's cluster fall";
    EXPECT_GT(lock.LockedRotation(), 0);
    world.RunFrames(240);
    EXPECT_NEAR(world.Find("-Meshes")->transform().rotation(), lock.LockedRotation(), 0.5f);
    EXPECT_EQ(Status(), GameState::Playing);
}

// A shot that misses a round board rises out of the field: it is lost once, and play goes on.
TEST_F(GoalsInPlayTest, AShotThatMissesARoundBoardLeavesAtTheTopOnce) {
    Play(Level(1, 5, RoundBoard(), 20));
    float moves = LevelData::LimitAmount();
    log.Clear();
    engine::Ref<Ball> shot = ShootColour(ItemColor::GREEN, {-3.0f, 5.5f});
    ASSERT_TRUE(world.RunUntil([&] { return !shot; }, 600));
    Settle();
    EXPECT_TRUE(Ready());
    EXPECT_EQ(LevelData::LimitAmount(), moves - 1);
    EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                            [](const auto& line) {
                                return line.text.starts_with("The shot left the field at the top");
                            }),
              1);
    EXPECT_EQ(log.Count("GameState: Playing"), 1) << "its result handed play back once";
    EXPECT_EQ(GoalLabel(), "18");
}

// A Top level shows its goal, never a developer's message, and six top-row cells win it.
TEST_F(GoalsInPlayTest, ATopLevelCountsItsTopRowAndWinsAtSix) {
    Play(Level(0, 2, "3 3 3 3 3 3 0 0 0 0 0\n1 1 1 1 1 1 0 0 0 0 0\n", 20));
    EXPECT_EQ(GoalLabel(), "5/6") << "the empty top-row cells count at once";
    EXPECT_TRUE(world.gui().Boxes().empty());
    ShootColour(ItemColor::BLUE, CellPoint(2, 2));
    Settle();
    EXPECT_EQ(GoalLabel(), "5/6") << "a pop below the top row counts nothing";
    ShootColour(ItemColor::RED, CellPoint(0, 6));
    Settle();
    EXPECT_EQ(Status(), GameState::WinProccess);
    EXPECT_TRUE(world.gui().Boxes().empty());
}

// Values no level file may hold (the reader refuses them) still play safely when they come
// about. Set by hand, so without the rules checker.
class ExtremeValuesTest : public ShotWorld {};

TEST_F(ExtremeValuesTest, NeitherOverflowNorStopPlay) {
    ByHand();
    Play(Level(2, 2, Rows(1, kRed) + "3 3 3 3 3 3 3 3 3 3 7\n", 5));
    // More moves than an int holds: the launcher keeps loading.
    LevelData::SetLimitAmount(3.0e9f);
    auto ready = [this] { return Status() == GameState::Playing && Loaded() && Loaded()->newBall; };
    for (int shot = 0; shot < 2; ++shot) {
        Loaded()->GetComponent<ColorManager>()->SetColor(ItemColor::GREEN);
        Shoot({-3.0f, 0.0f});
        world.RunFrames(5);
        EXPECT_TRUE(world.RunUntil(ready, 600)) << "after shot " << shot + 1;
    }
    // Thresholds whose hundredfold does not fit an int with a zero top threshold, and a zero first
    // threshold: the bar is always a number.
    for (auto [first, top] : {std::pair{30000000, 0}, std::pair{0, 300}}) {
        LevelData::star1 = first;
        LevelData::star2 = 40000000;
        LevelData::star3 = top;
        ProgressBarScript::Instance()->PrepareStars();
        world.Frame();
        EXPECT_FALSE(std::isnan(ProgressBarScript::Instance()->GetComponent<engine::UiSlider>()->value()))
            << first << "/" << top;
    }
    // A gem balance at the top: the reward saturates.
    LevelData::star3 = 300;
    LevelData::SetLimitAmount(5);
    InitScript::Gems = INT_MAX - 1;
    Loaded()->GetComponent<ColorManager>()->SetColor(ItemColor::RED);
    Shoot(Cell(0, 5).transform().position().xy());
    ASSERT_TRUE(world.RunUntil([this] { return Status() == GameState::WinMenu; }, 3000));
    ASSERT_GE(mainscript::reward, 2);
    EXPECT_EQ(InitScript::Gems, INT_MAX);
}

} // namespace
