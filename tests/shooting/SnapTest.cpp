#include "platform/Log.h"
#include "shooting/ColorManager.h"
#include "shooting/ShotFixture.h"

using namespace gameworld;

namespace {

class SnapTest : public ShotWorld {
protected:
    /// A full top row with two red cubs; `below` follows it.
    void PlayBoard(const std::string& topRow = "7 4 4 4 4 4 4 4 4 4 7\n", const std::string& below = "") {
        // Rows below the bubbles belong to the level too, so that shots can settle there.
        Play(Level(2, 6, topRow + below));
    }
    engine::Vector2 At(int row, int col) { return Cell(row, col).transform().position().xy(); }
    /// Makes the loaded bubble blue, a colour the board does not have, so that nothing pops.
    Ball& BlueShot() {
        Loaded()->GetComponent<ColorManager>()->SetColor(ItemColor::BLUE);
        return *Loaded();
    }
    /// The loaded bubble stops at `p` as if it had hit something there.
    Ball& StopAt(engine::Vector2 p, bool allCellsOn) {
        ByHand();
        Ball& shot = BlueShot();
        shot.NotSorting = false;
        if (allCellsOn) Builder().EnableGridColliders();
        shot.transform().setPosition({p.x, p.y, 0});
        shot.setTarget = true;
        shot.StopBall(true, nullptr);
        return shot;
    }
    void ExpectPlacedIn(engine::Ref<Ball> shot, int row, int col) {
        world.RunFrames(6);
        ASSERT_TRUE(shot);
        ASSERT_NE(shot->square.Get(), nullptr);
        EXPECT_EQ(shot->square->row, row);
        EXPECT_EQ(shot->square->col, col);
        EXPECT_EQ(Cell(row, col).Busy(), shot.Get());
        EXPECT_EQ(shot->transform().position().xy(), At(row, col));
        EXPECT_EQ(shot->gameObject().layer(), 9);
        EXPECT_FALSE(shot->enabled());
    }
};

TEST_F(SnapTest, OfTwoFreeCellsTheHigherWinsEvenWhenFarther) {
    PlayBoard();
    // Inside cell (2,5), 0.04 below the cell (1,4) above it.
    engine::Vector2 p{(At(1, 4).x + At(2, 5).x) / 2, At(2, 5).y + 0.25f};
    ExpectPlacedIn(&StopAt(p, true), 1, 4);
}

TEST_F(SnapTest, OfTwoFreeCellsOfOneHeightTheFartherWins) {
    PlayBoard();
    // Inside cell (1,4), 0.025 from its neighbour (1,5).
    engine::Vector2 p{At(1, 4).x + 0.31f, At(1, 4).y};
    ExpectPlacedIn(&StopAt(p, true), 1, 5);
}

TEST_F(SnapTest, TheSearchWidensUntilItMeetsAFreeCell) {
    PlayBoard("7 4 4 4 4 0 4 4 4 4 7\n");
    // Only row 0 is switched on; its free cell's area lies 0.5 above the stop point.
    float areaHalfHeight = Cell(0, 5).boxCollider->size().y * Cell(0, 5).transform().lossyScale().y / 2;
    engine::Vector2 p{At(0, 5).x, At(0, 5).y - areaHalfHeight - 0.5f};
    engine::Ref<Ball> shot = &StopAt(p, false);
    // Stopped between steps, so the first pass (radius 0.2) comes with the next step.
    OneStep();
    OneStep();
    EXPECT_EQ(shot->square.Get(), nullptr) << "not within 0.2 or 0.4";
    OneStep();
    ASSERT_NE(shot->square.Get(), nullptr) << "within 0.6";
    EXPECT_EQ(shot->square.Get(), &Cell(0, 5));
    OneStep();
    EXPECT_EQ(shot->transform().position().xy(), At(0, 5)) << "moved onto the cell by the next step";
}

TEST_F(SnapTest, AHitAtTheRightEdgeOfAnUnshiftedRowFindsACell) {
    PlayBoard();
    BlueShot();
    engine::Ref<Ball> shot = &Fly({3.5f, At(0, 10).y - 3}, {3.5f, 20}, {0, 15});
    StepUntil([&] { return !shot->setTarget; });
    world.RunFrames(6);
    ASSERT_TRUE(shot);
    ASSERT_NE(shot->square.Get(), nullptr);
    EXPECT_EQ(shot->square->row, 1);
    EXPECT_GE(shot->square->col, 9);
    EXPECT_LT(engine::Vector2::Distance(At(shot->square->row, shot->square->col), At(0, 10)), 0.7f)
        << "a neighbour of the edge bubble";
}

TEST_F(SnapTest, AfterASettledShotEveryBubbleListsAtMostEightOtherNeighbours) {
    PlayBoard("7 4 4 4 4 4 4 4 4 4 7\n", Rows(2, kGreen));
    BlueShot();
    Shoot({0.34f, 3});
    ASSERT_TRUE(world.RunUntil([this] { return Status() == GameState::Playing; }, 600));
    int resting = 0;
    for (Ball* ball : Bubbles()) {
        if (ball->gameObject().layer() != 9) continue;
        ++resting;
        EXPECT_LE(ball->nearBalls.size(), 8u);
        EXPECT_EQ(ball->countNEarBalls, static_cast<int>(ball->nearBalls.size()));
        for (size_t i = 0; i < ball->nearBalls.size(); ++i) {
            EXPECT_NE(ball->nearBalls[i].Get(), ball);
            for (size_t j = i + 1; j < ball->nearBalls.size(); ++j)
                EXPECT_NE(ball->nearBalls[i].Get(), ball->nearBalls[j].Get());
        }
    }
    EXPECT_GT(resting, 20);
    EXPECT_EQ(Cell(1, 5).Busy()->nearBalls.size(), 6u) << "a bubble inside the board has six";
}

// The cells look for their bubbles again after every shot: out to both edge columns (whose
// bubbles' boxes reach to the wall) and the lowest row, and no cell keeps a bubble that is not on it.
TEST_F(SnapTest, AfterEveryShotEachCellHoldsTheBubbleOnItOutToTheBoardsEdges) {
    const std::string chains = "4 0 0 0 0 0 0 0 0 0 4\n";
    std::string below;
    for (int r = 1; r < 6; ++r)
        below += chains;
    PlayBoard("7 0 0 0 0 0 0 0 0 0 7\n", below);
    auto expectCellsHoldTheirBubbles = [this] {
        int held = 0;
        for (const engine::Ref<Square>& cell : Builder().squares) {
            Ball* on = nullptr;
            for (Ball* ball : Bubbles())
                if (ball->gameObject().layer() == 9 && !ball->falling &&
                    engine::Vector2::Distance(ball->transform().position().xy(),
                                              cell->transform().position().xy()) < 0.05f)
                    on = ball;
            EXPECT_EQ(cell->Busy(), on) << "cell " << cell->row << "," << cell->col;
            held += on ? 1 : 0;
        }
        return held;
    };
    EXPECT_EQ(expectCellsHoldTheirBubbles(), 12);
    int expected = 12;
    for (float x : {-1.0f, 1.0f, 0.3f}) {
        SCOPED_TRACE(x);
        ASSERT_TRUE(world.RunUntil([this] { return Ready(); }, 600));
        BlueShot();
        Shoot({x, 3});
        ASSERT_TRUE(world.RunUntil([this] { return Ready(); }, 600));
        world.RunFrames(60);
        EXPECT_EQ(expectCellsHoldTheirBubbles(), ++expected);
    }
}

TEST_F(SnapTest, AShotWithNoFreeCellAnywhereIsDiscardedAndPlayGoesOn) {
    PlayBoard();
    engine::Ref<Ball> shot = &StopAt({0, -1}, false);
    ASSERT_TRUE(world.RunUntil([&] { return !shot; }, 200));
    EXPECT_TRUE(log.HasFragment("No free cell near"));
    EXPECT_TRUE(world.RunUntil(
        [this] { return Status() == GameState::Playing && Loaded() && Loaded()->newBall; }, 600));
}

} // namespace
