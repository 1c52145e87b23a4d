/*
 * Checks a shot from the release of the pointer to the place where it stops. Tests of the release
 * go through Shoot with the loaded bubble; tests of the flight use Fly to put a bubble at a chosen
 * point with a chosen target and velocity. They then advance by single steps and read the body's
 * velocity, the target and setTarget, which is true while the bubble is flying. Loops call
 * PlayBoard or Play again for each case, so no flight or status carries over from the one before.
 */
#include "shooting/ShotFixture.h"

using namespace gameworld;

namespace {

class FlightTest : public ShotWorld {
protected:
    /// Two red cubs in a yellow row over two blue rows.
    void PlayBoard() { Play(Level(2, 3, "7 4 4 4 4 4 4 4 4 4 7\n" + Rows(2, kBlue))); }
    engine::Vector2 Velocity(Ball& shot) { return shot.rb->velocity(); }
};

TEST_F(FlightTest, OnlyAReleaseInsideTheBandFires) {
    struct Case {
        float y;
        bool fires;
    };
    // The lower line is -2.5 on this screen.
    const Case cases[] = {{6.0f, false}, {5.99f, true}, {-2.5f, false}, {-2.49f, true}};
    // Both ends of the band are exclusive: 6 and -2.5 fire nothing, while 5.99 and -2.49 do.
    for (Case c : cases) {
        SCOPED_TRACE(c.y);
        PlayBoard();
        int moves = LevelData::LimitAmount();
        engine::Ref<Ball> shot = Shoot({0.5f, c.y});
        EXPECT_EQ(shot->setTarget, c.fires);
        // A refused release must leave everything as it was, so no move is spent, the status stays
        // Playing and newBall2 stays empty.
        EXPECT_EQ(LevelData::LimitAmount(), c.fires ? moves - 1 : moves);
        EXPECT_EQ(Status(), c.fires ? GameState::BlockedGame : GameState::Playing);
        EXPECT_EQ(Controller().newBall2.Get(), c.fires ? &shot->gameObject() : nullptr);
    }
}

TEST_F(FlightTest, AReleaseOverAControlFiresNothing) {
    PlayBoard();
    // Every point now counts as lying over a control. The release at y 2 is inside the band, so
    // nothing else could hold the shot back.
    world.input().SetPointerOverUIProvider([](engine::Vector2) { return true; });
    engine::Ref<Ball> shot = Shoot({0.5f, 2});
    EXPECT_FALSE(shot->setTarget);
    EXPECT_EQ(Status(), GameState::Playing);
}

TEST_F(FlightTest, TheSpeedStaysBetweenFifteenAndTwenty) {
    struct Case {
        float speed, expected;
    };
    for (Case c : {Case{12, 15}, Case{25, 20}, Case{17, 17}}) {
        SCOPED_TRACE(c.speed);
        PlayBoard();
        // The vector (0.6, 0.8) has length 1, so the factor is the speed itself. At 12 the
        // velocity is (7.2, 9.6) and one step raises it to 15, about (9, 12), with the same ratio
        // of 0.75.
        Ball& shot = Fly({0, -2}, {3, 2}, engine::Vector2{0.6f, 0.8f} * c.speed);
        OneStep();
        EXPECT_NEAR(Velocity(shot).Magnitude(), c.expected, 1e-3f);
        EXPECT_NEAR(Velocity(shot).x / Velocity(shot).y, 0.75f, 1e-4f) << "the direction is kept";
    }
}

TEST_F(FlightTest, AShotNeverCrawlsSideways) {
    struct Case {
        engine::Vector2 velocity, expected;
    };
    // Speeds inside the band, so that only the climb rule acts.
    for (Case c :
         {Case{{15.5f, 1}, {15.5f, 1.7f}}, Case{{15.5f, -1}, {15.5f, -1}}, Case{{15.5f, 2}, {15.5f, 2}}}) {
        SCOPED_TRACE(c.velocity.y);
        PlayBoard();
        // A slow climb of 1 is raised to 1.7 while x is untouched. A shot moving down at 1 and one
        // already climbing at 2 keep their velocity, so the rule concerns upward motion only.
        Ball& shot = Fly({-2, -2}, {3, 0}, c.velocity);
        OneStep();
        EXPECT_NEAR(Velocity(shot).x, c.expected.x, 1e-4f);
        EXPECT_NEAR(Velocity(shot).y, c.expected.y, 1e-4f);
    }
}

TEST_F(FlightTest, AWallBouncesAShotOnce) {
    struct Case {
        const char* wall;
        float x, outwards;
    };
    for (Case c : {Case{"left", -3.8f, -1}, Case{"right", 3.8f, 1}}) {
        SCOPED_TRACE(c.wall);
        PlayBoard();
        // For the left wall this gives target (-5, 8) and velocity (-12, 9), speed 15. After the
        // bounce the target's x is 5 and the shot moves right.
        Ball& shot = Fly({c.x, -1}, {c.outwards * 5, 8}, {c.outwards * 12, 9});
        OneStep();
        EXPECT_EQ(shot.target.x, -c.outwards * 5);
        EXPECT_LT(Velocity(shot).x * c.outwards, 0);
        // Another step directly after the bounce must not mirror the target back, or the shot
        // would head into the wall again.
        OneStep();
        EXPECT_EQ(shot.target.x, -c.outwards * 5) << "no second bounce";
        EXPECT_LT(Velocity(shot).x * c.outwards, 0);
    }
}

TEST_F(FlightTest, ABounceReaimsAtTheBubblePredictedBeyondTheWall) {
    PlayBoard();
    Ball& predicted = *Cell(2, 3).Busy();
    Ball& shot = Fly({3.8f, 0}, {5, 8}, {12, 9});
    // With a predicted bubble and touchTheBorder set, the bounce aims at that bubble's position
    // instead of mirroring the target's x.
    shot.targetBall = &predicted;
    shot.touchTheBorder = true;
    OneStep();
    EXPECT_EQ(shot.target, predicted.transform().position());
    // The bounce sends the shot off at 10, below the speed band, so the limit of 15 takes effect
    // only with the following step.
    EXPECT_NEAR(Velocity(shot).Magnitude(), 10, 1e-3f);
    engine::Vector2 towards = (predicted.transform().position() - shot.transform().position()).xy();
    EXPECT_NEAR(Velocity(shot).Normalized().x, towards.Normalized().x, 0.02f);
    OneStep();
    EXPECT_NEAR(Velocity(shot).Magnitude(), 15, 1e-3f) << "lifted into the band by the next step";
}

TEST_F(FlightTest, AShotStopsOnlyAtThePredictedBubble) {
    for (bool hitsPredicted : {true, false}) {
        SCOPED_TRACE(hitsPredicted);
        PlayBoard();
        Ball& inTheWay = *Cell(2, 5).Busy();
        engine::Vector2 below = inTheWay.transform().position().xy() - engine::Vector2{0, 2};
        Ball& shot = Fly(below, below + engine::Vector2{0, 10}, {0, 15});
        // In the second case the prediction names a bubble elsewhere, in row 0, so the one
        // straight ahead must be flown through.
        shot.targetBall = hitsPredicted ? &inTheWay : Cell(0, 1).Busy();
        // Being 0.2 above the bubble's centre counts as having passed it, which ends the loop for
        // a shot that does not stop.
        float passed = inTheWay.transform().position().y + 0.2f;
        StepUntil([&] { return !shot.setTarget || shot.transform().position().y > passed; });
        EXPECT_EQ(shot.setTarget, !hitsPredicted);
        if (hitsPredicted) {
            EXPECT_LT(shot.transform().position().y, inTheWay.transform().position().y);
        }
    }
}

TEST_F(FlightTest, TheTopBorderEndsAShotExceptOnRoundLevels) {
    for (int mode : {0, 2, 1}) {
        SCOPED_TRACE(mode);
        // Five free cells in row 0: too few for the stars of a Top level to win it.
        Play(Level(mode, 1,
                   mode == 2   ? "7 1 1 1 1 1 0 0 0 0 0\n"
                   : mode == 1 ? "1 1 1 1 1 8 0 0 0 0 0\n" // 8: the centre a round board needs
                               : "1 1 1 1 1 1 0 0 0 0 0\n"));
        float top = TopBorderY();
        // The shot starts 1.5 under the border at x 2, below the free cells, so no bubble of row 0
        // stops it first.
        Ball& shot = Fly({2, top - 1.5f}, {2, 20}, {0, 15});
        StepUntil([&] { return !shot.setTarget || shot.transform().position().y > top + 0.5f; });
        bool stops = mode != 1;
        // On mode 1 the loop ends because the shot is 0.5 beyond the border and still flying; on
        // the others the border has ended the flight.
        EXPECT_EQ(shot.setTarget, !stops);
    }
}

TEST_F(FlightTest, AShotAimedDownStopsAtTheBottomWithoutACell) {
    PlayBoard();
    Ball& shot = Fly({1, -5.5f}, {1, -9}, {0, -15});
    StepUntil([&] { return !shot.setTarget; }, 30);
    EXPECT_FALSE(shot.setTarget);
    world.RunFrames(10);
    // Stopping at the bottom ends the flight but assigns no cell, even after ten more frames.
    EXPECT_EQ(shot.square.Get(), nullptr);
    EXPECT_EQ(shot.gameObject().layer(), 17);
}

} // namespace
