/*
 * Checks the goal of a level: which counter a goal kind gets, how the count runs against the
 * total, and when LevelData reports completion. The first tests use TargetManager directly; the
 * others go through LevelData, where completion also asks starsProvider for the stars earned so
 * far.
 */
#include "board/LevelDataFixture.h"
#include "platform/Log.h"
#include "rules/CubTarget.h"
#include "rules/RoundTarget.h"
#include "rules/TargetManager.h"
#include "rules/TopTarget.h"

TEST(TargetManager, EachGoalKindGetsItsCounter) {
    engine::LogCapture capture;
    EXPECT_TRUE(dynamic_cast<CubTarget*>(TargetManager(TargetType::RescuePets).target.get()));
    EXPECT_TRUE(dynamic_cast<TopTarget*>(TargetManager(TargetType::Top).target.get()));
    EXPECT_TRUE(dynamic_cast<RoundTarget*>(TargetManager(TargetType::Round).target.get()));
    EXPECT_FALSE(capture.HasFragment("cubs")) << "every kind has a counter, so nothing to complain about";
}

// With a total of 2 the count goes 0, 1, 2 and then 5: completion starts at 2 and holds beyond it.
TEST(TargetManager, CountsUpToAndPastTheTotal) {
    for (TargetType type : {TargetType::RescuePets, TargetType::Top, TargetType::Round}) {
        TargetManager goal(type);
        goal.SetTotalTargetCount(2);
        EXPECT_FALSE(goal.CheckTargetComplete());
        goal.AddTargetCount(1);
        EXPECT_FALSE(goal.CheckTargetComplete());
        goal.AddTargetCount(1);
        EXPECT_TRUE(goal.CheckTargetComplete());
        goal.AddTargetCount(3);
        EXPECT_EQ(goal.GetTargetCount(), 5) << "no cap";
        EXPECT_EQ(goal.GetTotalTargetCount(), 2);
        EXPECT_EQ(goal.GetTarget(), type);
    }
}

TEST_F(LevelDataTest, CompletionNeedsTheCounterAndStars) {
    ASSERT_TRUE(Parse(fixture::Header() + "5 6\n"));
    int stars = 0;
    // Captures stars by reference, so the later assignment is seen without setting the provider
    // again. The board "5 6" holds two cubs, which makes the total 2.
    LevelData::starsProvider = [&stars] { return stars; };
    LevelData::AddTargetCount(2);
    EXPECT_FALSE(LevelData::CheckTargetComplete()) << "no stars yet";
    stars = 1;
    EXPECT_TRUE(LevelData::CheckTargetComplete());

    ASSERT_TRUE(Parse(fixture::Header() + "5 6\n"));
    EXPECT_EQ(LevelData::GetTargetCount(), 0) << "a new file starts a fresh counter";
    EXPECT_FALSE(LevelData::CheckTargetComplete());

    LevelData::starsProvider = nullptr;
    LevelData::AddTargetCount(2);
    EXPECT_FALSE(LevelData::CheckTargetComplete()) << "without a controller there are no stars";
}

// The game counts the bubbles around the centre as they take their cells; until then a Round
// level counts as complete only once as many have left as its total says.
TEST_F(LevelDataTest, RoundLevelIsCompleteWhenItsBubblesHaveLeft) {
    LevelData::starsProvider = [] { return 3; };
    ASSERT_TRUE(Parse(fixture::Header(1) + "9 1\n"));
    // Parsing a Round level leaves the total at 1. Raising it to 2 makes the first bubble
    // insufficient and the second one decisive.
    LevelData::SetTotalTargetCount(2);
    LevelData::AddTargetCount(1);
    EXPECT_FALSE(LevelData::CheckTargetComplete());
    LevelData::AddTargetCount(1);
    EXPECT_TRUE(LevelData::CheckTargetComplete());
}

// Nothing is parsed here, so after the fixture's reset there is no goal: counts read 0, completion
// is false, and GetTarget logs an error and falls back to Top.
TEST_F(LevelDataTest, GoalOperationsWithoutAGoal) {
    engine::LogCapture capture;
    EXPECT_FALSE(LevelData::IsTargetCubs());
    EXPECT_EQ(LevelData::GetTargetCount(), 0);
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 0);
    EXPECT_FALSE(LevelData::CheckTargetComplete());
    LevelData::AddTargetCount(1);
    EXPECT_TRUE(capture.HasFragment("no level goal"));
    EXPECT_EQ(LevelData::GetTarget(), TargetType::Top);
    EXPECT_TRUE(capture.Has(engine::LogLevel::Error, "No level goal has been read"));
}

TEST_F(LevelDataTest, IsTargetCubsOnlyForRescue) {
    // Kind 2 must come last, because the check after the loop expects RescuePets to survive the
    // unknown kind 7.
    for (int mode : {0, 1, 2}) {
        engine::LogCapture quiet;
        LevelData::SetTarget(mode);
        EXPECT_EQ(LevelData::IsTargetCubs(), mode == 2) << mode;
    }
    engine::LogCapture capture;
    LevelData::SetTarget(7);
    EXPECT_TRUE(capture.HasFragment("Unknown goal kind 7"));
    EXPECT_EQ(LevelData::GetTarget(), TargetType::RescuePets) << "an unknown kind changes nothing";
}
