/*
 * Checks the aiming line that a held finger draws: where it starts, bends and ends, which of its
 * dots are visible, and which bubble or free cell it predicts. A typical test opens a level,
 * presses at a world position, then compares the static waypoints of DrawLine, the controller's
 * per-line results and the guide's two dot pools. The waypoints are shared state that follows the
 * latest aim, so they have to be read after the press or move under test. Expected slopes and
 * heights are worked out from a launcher at (0, -5).
 */
#include <cmath>

#include "shooting/ShotFixture.h"

using namespace gameworld;

namespace {

constexpr float kWallFace = 3.825f;

class AimTest : public ShotWorld {
protected:
    /// Two red cubs in a yellow row over two blue rows.
    void PlayBoard() { Play(Level(2, 3, "7 4 4 4 4 4 4 4 4 4 7\n" + Rows(2, kBlue))); }
    // && binds tighter than ?:, so an empty reference adds 0 and is not dereferenced.
    int ShownDots(const std::vector<engine::Ref<LinePoint>>& dots) {
        int shown = 0;
        for (const auto& dot : dots)
            shown += dot && dot->gameObject().activeSelf() ? 1 : 0;
        return shown;
    }
    // Adds the straight and the bent pool of one line; 0 therefore means that neither part is
    // visible.
    int ShownDots(int line) {
        auto entry = static_cast<size_t>(line);
        return ShownDots(Guide().pointers[entry]) + ShownDots(Guide().pointers2[entry]);
    }
    engine::Vector2 W(int i) { return DrawLine::waypoints[static_cast<size_t>(i)].xy(); }
    /// Distance of p from the line through a and b, and how far along it p lies from a.
    static std::pair<float, float> OnLine(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b) {
        // The cross product with the unit direction gives the sideways distance, the dot product
        // the signed distance along. For a = (0, 0), b = (0, 2), p = (1, 1) the result is {1, 1};
        // a negative second value means p lies behind a. The points a and b must differ, or there
        // is no direction to measure against.
        engine::Vector2 d = (b - a).Normalized(), v = p - a;
        return {std::abs(v.x * d.y - v.y * d.x), v.x * d.x + v.y * d.y};
    }
    /// The dots of line 0 show the line as it is now: every straight dot on W0-W1, the bent
    /// dots on W1-W2 up to its end (at most GetAimPoints of them) and none past it.
    void ExpectDotsFollowTheLine() {
        // A straight dot may overshoot W1 by up to 1 / k units, which is why the upper bound below
        // is looser than the sideways one.
        const float k = Controller().stepDenominator;
        const float straight = (W(1) - W(0)).Magnitude();
        for (const auto& dot : Guide().pointers[0]) {
            ASSERT_TRUE(dot->gameObject().activeSelf());
            auto [off, along] = OnLine(dot->transform().position().xy(), W(0), W(1));
            EXPECT_NEAR(off, 0, 1e-3f);
            EXPECT_LE(along, straight + 1 / k + 1e-3f);
        }
        const float bent = (W(2) - W(1)).Magnitude();
        size_t reach = 0;
        // Counts the bent dots that should be visible: dot i needs i * 0.5 < bent, and the guide's
        // limit caps the count. With a limit of 3, a bent part of 0.7 gives 2 (0 and 0.5 fit, 1.0
        // does not), and one of length 0 gives none.
        while (reach < static_cast<size_t>(Guide().GetAimPoints()) && static_cast<float>(reach) * 0.5f < bent)
            ++reach;
        const auto& dots = Guide().pointers2[0];
        for (size_t i = 0; i < dots.size(); ++i) {
            SCOPED_TRACE(i);
            bool shown = dots[i]->gameObject().activeSelf();
            EXPECT_EQ(shown, i < reach);
            // The light has to follow its dot: a hidden dot with a lit light fails even while the
            // boost is on.
            EXPECT_EQ(dots[i]->light->activeSelf(), shown && BoostVariables::AimBoost);
            if (!shown) continue;
            auto [off, along] = OnLine(dots[i]->transform().position().xy(), W(1), W(2));
            EXPECT_NEAR(off, 0, 1e-3f);
            // Dot i owns the half unit from i * 0.5 to (i + 1) * 0.5, so dots that swap places or
            // bunch up are caught, while movement inside the slot is allowed.
            EXPECT_GE(along, static_cast<float>(i) * 0.5f - 1e-3f);
            EXPECT_LE(along, static_cast<float>(i + 1) * 0.5f + 1e-3f);
        }
    }
    // Both vectors are normalized first, so callers can pass any length, such as {-4, 8}; opposite
    // directions still fail.
    static void ExpectDirection(engine::Vector2 actual, engine::Vector2 expected) {
        engine::Vector2 a = actual.Normalized(), e = expected.Normalized();
        EXPECT_NEAR(a.x, e.x, 1e-3f);
        EXPECT_NEAR(a.y, e.y, 1e-3f);
    }
};

TEST_F(AimTest, TheDotsAreMadeOnceAndHiddenUntilAFingerIsDown) {
    PlayBoard();
    for (int line = 0; line < DrawLine::kLines; ++line) {
        EXPECT_EQ(Guide().pointers[static_cast<size_t>(line)].size(), 15u);
        EXPECT_EQ(Guide().pointers2[static_cast<size_t>(line)].size(), 25u);
        EXPECT_EQ(ShownDots(line), 0);
    }
    // Counted before the press, so a dot created lazily during aiming would show up as a
    // difference.
    size_t objects = world.ObjectCount();
    Press({1, 0});
    world.RunFrames(5);
    EXPECT_GT(ShownDots(0), 0);
    EXPECT_EQ(world.ObjectCount(), objects) << "aiming creates nothing";
    Release({1, 0});
    EXPECT_EQ(ShownDots(0), 0);
}

TEST_F(AimTest, WithNothingOnTheLineTheStraightPartIsTenUnitsLong) {
    Play(Level(2, 1, "7\n"));
    // Without these borders and with a single bubble on the board the line has nothing to hit,
    // which leaves its default length as the only limit. They are destroyed immediately so that
    // they are already gone when the press aims.
    for (const char* border : {"LeftBorder", "RightBorder", "TopBorder"})
        world.DestroyImmediate(*world.Find(border));
    Press({2, 0});
    EXPECT_NEAR((W(1) - W(0)).Magnitude(), 10.0f, 1e-4f);
    ExpectDirection(W(1) - W(0), engine::Vector2{2, 0} - W(0));
    EXPECT_EQ(Controller().BallOnLine[0].Get(), nullptr);
    const auto& dots = Guide().pointers[0];
    EXPECT_NEAR(engine::Vector2::Distance(dots.back()->transform().position().xy(), W(1)), 0, 1e-4f)
        << "the last dots stack at the end";
}

TEST_F(AimTest, TheLineBendsAtASideWall) {
    struct Case {
        const char* wall;
        engine::Vector2 touch;
        float wallX;
        engine::Vector2 bent;
    };
    // 36.57 degrees from the vertical, in radians. The incoming line leans atan(1 / 2) = 26.57
    // degrees, and the left wall adds 10.
    constexpr float kLeftTurn = 36.57f * 3.14159265f / 180.0f;
    const Case cases[] = {
        // The exact mirror image at the right wall.
        {"right", {2, -1}, kWallFace, {-4, 8}},
        // At the left wall, 10 degrees flatter than the mirror image (26.57 degrees).
        {"left", {-2, -1}, -kWallFace, {std::sin(kLeftTurn), std::cos(kLeftTurn)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wall);
        // The board is opened anew for each wall, so the second case does not start from the first
        // one's aim.
        PlayBoard();
        Press(c.touch);
        engine::Vector2 wallPoint = Controller().collidingPoints[0];
        EXPECT_NEAR(wallPoint.x, c.wallX, 1e-3f);
        EXPECT_NEAR(wallPoint.y, -5 + 2 * kWallFace, 1e-3f) << "the line from the launcher climbs 2 for 1";
        EXPECT_EQ(W(1), wallPoint);
        ExpectDirection(W(2) - W(1), c.bent);
        // Picks the right wall case, the one that bounces to the left. The left wall's bent part
        // gets no check of its prediction.
        if (c.bent.x < 0) {
            // The mirrored part reaches the board: that bubble is the prediction, after the wall.
            ASSERT_NE(Controller().BallOnLine[0].Get(), nullptr);
            EXPECT_TRUE(Controller().touchTheBorder[0]);
            // The line has to end near the predicted bubble's centre, between 0.13 and 0.53 units
            // away, rather than on it.
            EXPECT_NEAR(
                engine::Vector2::Distance(W(2), Controller().BallOnLine[0]->transform().position().xy()),
                0.33f, 0.2f);
        }
    }
}

TEST_F(AimTest, AFingerBelowTheLowerLineHidesEveryDot) {
    PlayBoard();
    // Despite its name the value is used as a height: the touches lie 0.1 below and 0.1 above it
    // in world y.
    float lower = Controller().lowerLineAngle;
    Press({1, 0});
    EXPECT_GT(ShownDots(0), 0);
    MoveTo({1, lower - 0.1f});
    for (int line = 0; line < DrawLine::kLines; ++line)
        EXPECT_EQ(ShownDots(line), 0);
    MoveTo({1, lower + 0.1f});
    EXPECT_GT(ShownDots(0), 0) << "shown again in the same frame";
}

TEST_F(AimTest, TheDotsFollowEveryChangeOfAimWhateverTheLineWasBefore) {
    struct Aim {
        const char* what;
        engine::Vector2 touch;
    };
    // Long and short bent parts, none at all, and back: each aim after another one.
    const Aim aims[] = {{"a long bounce", {3.8f, -2.4f}},
                        {"straight at a bubble", {1, 0}},
                        {"a bounce onto the board", {2, -1}},
                        {"the long bounce again", {3.8f, -2.4f}},
                        {"the same aim held", {3.8f, -2.4f}},
                        {"a bounce at the left wall", {-2, -1}},
                        {"straight again", {0, 1}}};
    for (bool boost : {false, true}) {
        SCOPED_TRACE(boost);
        BoostVariables::AimBoost = boost;
        PlayBoard();
        Press(aims[0].touch);
        for (const Aim& aim : aims) {
            SCOPED_TRACE(aim.what);
            MoveTo(aim.touch);
            ExpectDotsFollowTheLine();
        }
        Release(aims[0].touch);
        EXPECT_EQ(ShownDots(0), 0);
    }
}

TEST_F(AimTest, TheAimBoostLengthensTheBentPartAndLightsTheDots) {
    for (bool boost : {false, true}) {
        SCOPED_TRACE(boost);
        BoostVariables::AimBoost = boost;
        PlayBoard();
        Press({3.8f, -2.4f});
        float bentLength = (W(2) - W(1)).Magnitude();
        // Guards the counts below: the 25th dot needs more than 24 * 0.5 = 12 units, so with over
        // 12.5 it is the limit of 3 or 25 that decides, not the length of the line.
        ASSERT_GT(bentLength, 12.5f);
        int bent = ShownDots(Guide().pointers2[0]);
        EXPECT_EQ(bent, boost ? 25 : 3);
        EXPECT_EQ(Guide().GetAimPoints(), boost ? 25 : 3);
        for (const auto& dot : Guide().pointers2[0])
            EXPECT_EQ(dot->light->activeSelf(), boost && dot->gameObject().activeSelf());
        EXPECT_EQ(Guide().boostEnabled, boost);
    }
}

TEST_F(AimTest, ATripleBubbleShowsThreeLinesWithTheirOwnPredictions) {
    PlayBoard();
    Controller().SetPower(Powerups::TRIPLE);
    engine::Vector2 touch{0, 1};
    Press(touch);
    // Horizontal shift of each line's aim point, indexed by line: the middle one, then
    // +kTripleSpread, then -kTripleSpread.
    const float offsets[] = {0, DrawLine::kTripleSpread, -DrawLine::kTripleSpread};
    for (int line = 0; line < DrawLine::kLines; ++line) {
        SCOPED_TRACE(line);
        auto entry = static_cast<size_t>(line);
        EXPECT_GT(ShownDots(line), 0);
        // Predict is asked again for the same touch, and the controller's stored result must name
        // the same bubble; this catches results filed under the wrong line.
        AimPath path = Guide().Predict(touch, line);
        EXPECT_NEAR(path.aimPoint.x, touch.x + offsets[entry], 1e-4f);
        ASSERT_NE(path.ballOnLine.Get(), nullptr);
        EXPECT_EQ(Controller().BallOnLine[entry].Get(), path.ballOnLine.Get());
        // The line's second dot lies on the way to its own aim point.
        engine::Vector2 dot = Guide().pointers[entry][1]->transform().position().xy();
        ExpectDirection(dot - W(0), path.aimPoint - W(0));
    }
    EXPECT_NE(Controller().BallOnLine[1].Get(), Controller().BallOnLine[2].Get());
    EXPECT_NE(Controller().BallOnLine[1].Get(), Controller().BallOnLine[0].Get());
}

TEST_F(AimTest, AtTheTopBorderTheFirstFreeCellIsPredictedExceptOnRoundLevels) {
    struct Case {
        int mode;
        bool predicted;
    };
    for (Case c : {Case{0, true}, Case{2, true}, Case{1, false}}) {
        SCOPED_TRACE(c.mode);
        // Five free cells in row 0: too few for the stars of a Top level to win it.
        Play(Level(c.mode, 1,
                   c.mode == 2   ? "7 1 1 1 1 1 0 0 0 0 0\n"
                   : c.mode == 1 ? "1 1 1 1 1 8 0 0 0 0 0\n" // 8: the centre a round board needs
                                 : "1 1 1 1 1 1 0 0 0 0 0\n"));
        // Bring row 0 within reach of the straight part.
        engine::GameObject& meshes = *world.Find("-Meshes");
        // Moves the whole board so that row 0 sits at y = 2.5. This has to come before the border
        // is placed, since the border's height is read from the moved cell and becomes 2.95.
        meshes.transform().Translate({0, 2.5f - Cell(0, 0).transform().position().y, 0});
        engine::GameObject& top = *world.Find("TopBorder");
        top.transform().setPosition({0, Cell(0, 0).transform().position().y + 0.45f, 0});
        // From (0, -5) this aim rises 5 for 1 and is at x = 1.59 when it reaches y = 2.95, well
        // short of the side walls, so it meets the border without a bounce.
        Press({1, 0});
        Square* predicted = Controller().reverseMesh[0].Get();
        if (!c.predicted) {
            EXPECT_EQ(predicted, nullptr);
            continue;
        }
        ASSERT_NE(predicted, nullptr);
        EXPECT_EQ(predicted->row, 0);
        EXPECT_EQ(predicted->Busy(), nullptr);
        EXPECT_EQ(predicted, Guide().Predict({1, 0}, 0).reverseMesh.Get())
            << "the guide and its prediction agree";
    }
}

} // namespace
