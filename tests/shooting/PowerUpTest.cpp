/*
 * Fires power-up bubbles on a running board and checks which cells they clear, in what order their
 * effects appear and how often the completion runs. A test lays out a board with Board, turns a
 * resting bubble into a power-up with Powered, sets it off and lets frames run, because a blast
 * spreads over time. Counter ties the completion to a local int, which RunUntilDone and
 * RowsShowing poll, so that int has to outlive the frames that may still raise it.
 */
#include <set>

#include "board/GameWorldFixture.h"

using namespace gameworld;

namespace {

class PowerUpTest : public GameWorld {
protected:
    /// `rows` blue rows over a caged cub (so the level is not won at once), in play.
    void Board(int rows) {
        // Board(8) fills rows 0 to 7 and the cub opens row 8, hence rows + 1.
        Open(Level(2, rows + 1, Rows(rows, kBlue) + std::to_string(kCub) + "\n"));
        RunUntilBoardStill();
        world.RunUntil([this] { return Status() == GameState::Playing; }, 600);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(Status(), GameState::Playing);
    }
    Ball& At(int row, int col) { return *Cell(row, col).Busy(); }
    Ball& Powered(int row, int col, Powerups power) {
        Ball& ball = At(row, col);
        ItemKind kind = *ball.itemKind();
        kind.itemType = ItemTypes::Extra;
        kind.powerUp = power;
        ball.setItemKind(&kind);
        ball.powerUp = power;
        return ball;
    }
    /// Runs frames until `done` counts at least `times` completions (at most 6 s).
    void RunUntilDone(const int& done, int times = 1) {
        world.RunUntil([&] { return done >= times; }, 360);
    }
    /// Effects of one template placed under board cells: each one's cell, in creation order.
    std::vector<engine::GameObject*> Effects(const std::string& name) {
        std::vector<engine::GameObject*> found;
        for (engine::GameObject* object : world.AllObjects())
            if (object->name() == name && !object->destroying()) found.push_back(object);
        return found;
    }
    // Suits effects placed directly under a cell, as leaves and splashes are; the flames of an
    // area blast hang under "-Meshes" instead.
    static int RowOf(const engine::GameObject& effect) {
        return effect.transform().parent()->gameObject().GetComponent<Square>()->row;
    }
    /// Rows of the cells that showed an effect of `name` while frames ran until `done`.
    std::vector<int> RowsShowing(const std::string& name, const int& done) {
        std::vector<int> rows;
        // An effect stays up for several frames; `seen` lets it add its row on first sight only,
        // so the rows come in order of appearance.
        std::set<const engine::GameObject*> seen;
        world.RunUntil(
            [&] {
                for (engine::GameObject* effect : Effects(name))
                    if (seen.insert(effect).second) rows.push_back(RowOf(*effect));
                return done > 0;
            },
            360);
        return rows;
    }
    std::function<void()> Counter(int& done) {
        return [&done] { ++done; };
    }
    // A bubble counts as gone as soon as its destruction starts, even while the object still
    // exists.
    static bool Gone(const engine::Ref<Ball>& ball) { return !ball || ball->destroyStarted; }
};

TEST_F(PowerUpTest, AreaBlastsFlameCentreThenInnerRingThenOuterRingAndPopTheirCells) {
    struct Case {
        Powerups power;
        int radius;
    };
    for (const Case& c : {Case{Powerups::FIRE, 2}, Case{Powerups::TRIPLE, 1}}) {
        Board(8);
        Ball& power = Powered(4, 5, c.power);
        Ball& shot = At(6, 5);
        shot.nearBalls = {engine::Ref<Ball>(power)};
        engine::Vector3 centre = power.transform().position();
        std::vector<engine::Ref<Ball>> reached;
        // The Refs are taken before the blast, because afterwards the cells no longer lead to
        // these bubbles.
        for (Square* cell : Builder().GetSquaresAround(Cell(4, 5), c.radius))
            reached.emplace_back(cell->Busy());
        int done = 0;
        shot.ExecutPowerupsAround(Counter(done));
        EXPECT_TRUE(power.executed);

        world.RunFrames(30);
        std::vector<engine::GameObject*> flames = Effects("Particles/Fire");
        ASSERT_EQ(flames.size(), reached.size()) << ToString(c.power);
        int ring = 0;
        for (engine::GameObject* flame : flames) {
            float d = engine::Vector3::Distance(flame->transform().position(), centre);
            // A flame 0.7 from the centre is in ring 1, one at 1.2 in ring 2. Flames are listed in
            // creation order, so rings 0, 1, 1, 2 pass, while 0, 2, 1 fails at the last one.
            int flameRing = d < 0.01f ? 0 : d <= 0.9f ? 1 : 2;
            EXPECT_GE(flameRing, ring) << "flames go from the centre outwards";
            ring = flameRing;
            EXPECT_EQ(flame->transform().parent(), &world.Find("-Meshes")->transform());
        }
        // `ring` now holds the last flame's ring: 2 for FIRE and 1 for TRIPLE prove the full
        // radius was reached.
        EXPECT_EQ(ring, c.radius);

        RunUntilDone(done);
        EXPECT_EQ(done, 1);
        for (const auto& ball : reached)
            EXPECT_TRUE(Gone(ball)) << ToString(c.power);
        world.Frame();
        EXPECT_TRUE(Effects("Particles/Fire").empty()) << "a blast with a completion takes its flames away";
    }
}

TEST_F(PowerUpTest, AnUnbreakableBubbleShowsAFlameAndSurvives) {
    Board(6);
    Ball& fire = Powered(3, 5, Powerups::FIRE);
    Ball& rock = At(3, 6);
    ItemKind stone(nullptr, ItemColor::Unbreakable, ItemTypes::Simple);
    rock.setItemKind(&stone);
    int done = 0;
    fire.ExecutePowerup(Counter(done));
    world.RunFrames(20);
    bool flameOnRock = false;
    for (engine::GameObject* flame : Effects("Particles/Fire"))
        flameOnRock |= engine::Vector3::Distance(flame->transform().position(),
                                                 Cell(3, 6).transform().position()) < 0.01f;
    EXPECT_TRUE(flameOnRock);
    RunUntilDone(done);
    EXPECT_EQ(Cell(3, 6).Busy(), &rock);
    EXPECT_FALSE(rock.destroyStarted);
}

TEST_F(PowerUpTest, ASecondFireBlastKeepsLosingBlockedUntilItsOwnTimeIsOver) {
    Board(8);
    int done = 0;
    Powered(1, 1, Powerups::FIRE).ExecutePowerup(Counter(done));
    world.RunFrames(30);
    Powered(6, 9, Powerups::FIRE).ExecutePowerup(Counter(done));
    mainscript& controller = *mainscript::Instance();
    // The first block alone would have ended 0.4 s after the second blast.
    world.RunFrames(51);
    // At 60 frames a second the first blast is 30 + 51 = 81 frames old, 1.35 s, well past the 0.9
    // s (0.5 + 0.4) that its block lasts. The second is 51 frames old, 0.85 s, just short of its
    // own end, so only its block can still hold.
    EXPECT_TRUE(controller.blockLosingGame);
    RunUntilDone(done, 2);
    world.RunUntil([&] { return !controller.blockLosingGame; }, 240);
    EXPECT_FALSE(controller.blockLosingGame);
    int enabled = 0;
    for (const auto& line : log.Lines())
        enabled += line.text.rfind("Enable losing: ", 0) == 0;
    // Two blasts but one line: the end of the first block must not announce that losing is
    // possible again.
    EXPECT_EQ(enabled, 1);
}

TEST_F(PowerUpTest, GrowSendsLeavesUpItsColumnAndClearsIt) {
    struct Case {
        int row;
        bool predicted;
        std::vector<int> rows;
    };
    // Leaves start in the row above the bubble and climb: from row 4 they reach row 0, from row 10
    // they end at row 3, after seven cells. When the bubble is itself the predicted hit, its own
    // row comes first.
    for (const Case& c : {Case{4, false, {3, 2, 1, 0}}, Case{10, false, {9, 8, 7, 6, 5, 4, 3}},
                          Case{4, true, {4, 3, 2, 1, 0}}}) {
        Board(11);
        engine::Ref<Ball> grow(Powered(c.row, 5, Powerups::GROW));
        if (c.predicted) mainscript::Instance()->BallOnLine[0] = grow;
        std::vector<engine::Ref<Ball>> column;
        for (int row : c.rows)
            column.emplace_back(Cell(row, 5).Busy());
        int done = 0;
        grow->ExecutePowerup(Counter(done));
        EXPECT_EQ(RowsShowing("Particles/Leaf", done), c.rows) << c.row;
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(Gone(grow));
        for (const auto& ball : column)
            EXPECT_TRUE(Gone(ball));
        EXPECT_TRUE(Effects("Particles/Leaf").empty());
    }
}

TEST_F(PowerUpTest, WaterWashesTheRowOfItsTarget) {
    struct Case {
        const char* what;
        int row;
        bool shot;
        int predictedRow;
        int washedRow;
    };
    // A resting bubble washes its own row and an aimed shot the row of the predicted bubble.
    // Without an aim (-1) a shot in row 3 washes the next row, 3 + 1 = 4, but one in row 0 stays
    // there.
    for (const Case& c : {Case{"a water bubble on the board", 3, false, -1, 3},
                          Case{"a water shot aimed at row 5", 3, true, 5, 5},
                          Case{"a water shot without an aim", 3, true, -1, 4},
                          Case{"a water shot in row 0", 0, true, -1, 0}}) {
        Board(7);
        engine::Ref<Ball> water(Powered(c.row, 5, Powerups::WATER));
        if (c.shot) {
            water->newBall = true;
            mainscript::Instance()->latestLaunchedBall = water;
        }
        if (c.predictedRow >= 0) mainscript::Instance()->BallOnLine[0] = Cell(c.predictedRow, 2).Busy();
        std::vector<engine::Ref<Ball>> row;
        for (int col = 0; col < 11; ++col)
            row.emplace_back(Cell(c.washedRow, col).Busy());
        int done = 0;
        water->ExecutePowerup(Counter(done));
        std::vector<int> rows = RowsShowing("Particles/Splash", done);
        EXPECT_EQ(std::set<int>(rows.begin(), rows.end()), std::set<int>{c.washedRow}) << c.what;
        EXPECT_EQ(done, 1) << c.what;
        for (const auto& ball : row)
            EXPECT_TRUE(Gone(ball)) << c.what;
        // The water bubble has to go even when it lies outside the washed row, as in the row 5
        // case.
        EXPECT_TRUE(Gone(water)) << c.what;
    }
}

TEST_F(PowerUpTest, AWashedWaterBubbleDoesNotFireButAWashedFireBubbleDoes) {
    Board(7);
    Ball& water = Powered(3, 5, Powerups::WATER);
    engine::Ref<Ball> otherWater(Powered(3, 8, Powerups::WATER));
    engine::Ref<Ball> fire(Powered(3, 1, Powerups::FIRE));
    int done = 0;
    bool otherFired = false, fireFired = false;
    water.ExecutePowerup(Counter(done));
    world.RunUntil(
        [&] {
            // Both flags are gathered frame by frame, since a washed bubble may be destroyed
            // before the completion comes, and its emptied Ref could no longer tell.
            otherFired |= otherWater && otherWater->executed;
            fireFired |= fire && fire->executed;
            return done > 0;
        },
        360);
    EXPECT_TRUE(Gone(otherWater));
    EXPECT_FALSE(otherFired);
    EXPECT_TRUE(fireFired);
    // The water's completion has run by now, yet the flames of the fire it set off are still up.
    EXPECT_FALSE(Effects("Particles/Fire").empty());
}

TEST_F(PowerUpTest, APlainShotSetsOffEveryTouchingPowerUpAtOnce) {
    Board(8);
    Ball& first = Powered(2, 2, Powerups::FIRE);
    Ball& second = Powered(2, 8, Powerups::FIRE);
    Ball& shot = At(6, 5);
    shot.nearBalls = {engine::Ref<Ball>(first), engine::Ref<Ball>(second), engine::Ref<Ball>(shot)};
    int done = 0;
    shot.ExecutPowerupsAround(Counter(done));
    EXPECT_TRUE(first.executed);
    EXPECT_TRUE(second.executed);
    EXPECT_EQ(done, 0);
    RunUntilDone(done, 2);
    // The wait above ends at the second completion; these extra frames would let a surplus third
    // one show.
    world.RunFrames(30);
    EXPECT_EQ(done, 2) << "once as each effect ends";
}

TEST_F(PowerUpTest, WithoutTouchingPowerUpsTheCompletionRunsOnceAtOnce) {
    Board(4);
    Ball& plain = At(2, 5);
    plain.nearBalls = {engine::Ref<Ball>(At(2, 6))};
    int done = 0;
    // No frame runs between this call and the check, so the completion has to come from within the
    // call.
    plain.ExecutPowerupsAround(Counter(done));
    EXPECT_EQ(done, 1);

    // A power-up shot sets off nobody else.
    Ball& other = Powered(0, 1, Powerups::FIRE);
    Ball& shot = At(3, 9);
    shot.SetPower(Powerups::FIRE);
    shot.nearBalls = {engine::Ref<Ball>(other)};
    shot.ExecutPowerupsAround(Counter(done));
    EXPECT_TRUE(shot.executed);
    EXPECT_FALSE(other.executed);
}

} // namespace
