/*
 * Plays small boards through the checks that follow a shot: which bubbles lose their hold and
 * fall, what the pots and the goal counter make of them, and when a level is won or lost. A test
 * lays out a board with Play, then starts a fall, a destruction or the falling check itself and
 * lets the world run for a known number of frames. Results are read from the controller, the
 * static level data and score, and the event log. Frame counts stand for time at 60 frames a
 * second, so a changed delay in the game moves the limits used here.
 */
#include "shooting/BoardPlayFixture.h"

#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "platform/SpriteRenderer.h"
#include "rules/Cub.h"
#include "rules/Pot.h"
#include "rules/TargetIcon.h"
#include "rules/cub_in_bubble.h"

using namespace boardplay;

namespace {

class FallAndGoalTest : public BoardPlay {
protected:
    // Starts the check directly, without a shot. It passes the controller's current shotsFired,
    // the same value the controller holds when the coroutine begins.
    void StartFallingCheck() {
        Controller().StartCoroutine(Controller().SeekAndDestroyAloneBall(Controller().shotsFired));
    }
    /// Moves a resting bubble to a world point (off the lattice).
    void MoveTo(Ball& ball, engine::Vector2 p) { ball.transform().setPosition({p.x, p.y, 0}); }
};

TEST_F(FallAndGoalTest, AClusterHangsOnlyWithinHalfAUnitBelowTheTopBorder) {
    struct Case {
        float below;
        bool falls;
    };
    // The limit is inclusive: a cluster whose top bubble is 0.6 below the border falls, one at
    // exactly 0.5 still hangs.
    for (const Case& c : {Case{0.6f, true}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.below);
        Play(Row("0 0 0 0 0 0 0 0 0 0 7"));
        // Two touching bubbles away from everything else; the upper one sets the cluster's height.
        Ball& upper = Place(2, 3, kBlue);
        Ball& lower = Place(3, 3, kGreen);
        float top = TopBorderY();
        MoveTo(upper, {-1.0f, top - c.below});
        // The offset of 0.33 across and 0.58 down puts the centres about 0.67 apart, so the lower
        // bubble depends on the upper one for its hold.
        MoveTo(lower, {-0.67f, top - c.below - 0.58f});
        // Subtracting 0.5 from the border and back may round to the wrong side of the limit; this
        // stops the test before it judges a case that is not the intended one.
        ASSERT_EQ(TopBorderY() - upper.transform().position().y <= 0.5f, !c.falls);
        StartFallingCheck();
        world.RunFrames(40);
        EXPECT_EQ(upper.falling, c.falls);
        EXPECT_EQ(lower.falling, c.falls);
        EXPECT_FALSE(Cell(0, 10).Busy()->falling) << "the top row always hangs";
    }
}

TEST_F(FallAndGoalTest, BubblesCutOffByAPopFall) {
    // A blue pair in row 0 holds a green bubble below it; the shot pops the pair and the green drops.
    Play(Row("1 1 0 0 0 0 0 0 0 0 7") + Row("0 2"));
    engine::Ref<Ball> green = Cell(1, 1).Busy();
    Ball& shot = Place(1, 0, kBlue);
    Settle(shot);
    // 45 frames are 0.75 s, which covers the 0.6 s the falling check waits after a small group.
    world.RunFrames(45);
    ASSERT_TRUE(green);
    EXPECT_TRUE(green->falling);
    EXPECT_EQ(green->gameObject().layer(), 13);
    EXPECT_EQ(green->gameObject().tag(), "Destroy");
    EXPECT_EQ(Cell(1, 1).Busy(), nullptr);
    EXPECT_EQ(Status(), GameState::Playing);
}

TEST_F(FallAndGoalTest, TheFallingCheckWaitsLongerAfterABigGroup) {
    struct Case {
        int group;
        float seconds;
    };
    // The count of 30 still gets the short wait and 40 the long one, so the switch lies somewhere
    // above 30.
    for (const Case& c : {Case{40, 0.8f}, Case{3, 0.6f}, Case{30, 0.6f}}) {
        SCOPED_TRACE(c.group);
        Play(Row("0 0 0 0 0 0 0 0 0 0 7"));
        Controller().countOfPreparedToDestroy = c.group;
        // Any live object serves here, since only the clearing is watched: newBall2 goes empty as
        // the check starts, newBall when its wait is over. The second moment is what gets timed.
        Controller().newBall = world.Find("Creator");
        Controller().newBall2 = world.Find("Creator");
        float start = world.time().time();
        StartFallingCheck();
        EXPECT_FALSE(Controller().newBall2) << "cleared when the check starts";
        ASSERT_TRUE(world.RunUntil([this] { return !Controller().newBall; }, 120));
        // The end is noticed only at whole frames, hence a tolerance of one and a half frames,
        // 0.025 s.
        EXPECT_NEAR(world.time().time() - start, c.seconds, 1.5f / 60);
    }
}

TEST_F(FallAndGoalTest, TheLossWaitsForTheLastShotToBeResolved) {
    Play(Row("1 2 4 0 0 0 0 0 0 0 7"));
    LevelData::SetLimitAmount(0);
    GameEvent::Instance()->SetGameStatus(GameState::BlockedGame);
    // A pending newBall together with the blocked state looks like a shot still being resolved,
    // with no moves left after it.
    Controller().newBall = &Place(1, 5, kRed).gameObject();
    StartFallingCheck();
    // 30 frames are 0.5 s, before the 0.6 s wait ends; the 20 after them reach 0.83 s. Only then
    // may play resume and the loss be announced.
    world.RunFrames(30);
    EXPECT_EQ(Status(), GameState::BlockedGame);
    EXPECT_FALSE(log.Has("GameState: OutOfMoves"));
    world.RunFrames(20);
    EXPECT_TRUE(log.Has("GameState: Playing"));
    EXPECT_TRUE(log.Has("GameState: OutOfMoves"));
}

TEST_F(FallAndGoalTest, ThePotsCatchFallingBubblesForTenPointsEach) {
    Play(Row("1 2 4 1 2 4 0 0 0 0 7"));
    std::vector<engine::Ref<Ball>> dropped;
    for (int col : {0, 2, 4}) {
        dropped.emplace_back(Cell(0, col).Busy());
        Cell(0, col).Busy()->StartFall();
    }
    Pot& pot = *world.Find("PotLeft")->GetComponent<Pot>();
    Ball& resting = *Cell(0, 1).Busy();
    // The trigger is called by hand with a bubble still at rest, because physics alone would not
    // bring one into the pot.
    pot.OnTriggerEnter2D(*resting.boxCollider());
    EXPECT_FALSE(resting.destroyStarted) << "a bubble that is not falling is ignored";
    // A Ref turns false once its object is gone, so this waits until the three dropped bubbles are
    // caught and removed: 3 x 10 = 30 points.
    ASSERT_TRUE(world.RunUntil(
        [&] { return std::none_of(dropped.begin(), dropped.end(), [](const auto& b) { return bool(b); }); },
        400));
    EXPECT_EQ(mainscript::score, 30);
}

TEST_F(FallAndGoalTest, FreeingTheLastCubReachesTheTotalAndLaterCubsDoNotRaiseIt) {
    Play(Row("7 4 7 4 2 4 2 4 2 4 1"));
    // The board holds two cubs, in columns 0 and 2, but the total is lowered to one, so the first
    // cub reaches it and the second is surplus.
    LevelData::SetTotalTargetCount(1);
    engine::Ref<Ball> first = Cell(0, 0).Busy();
    engine::Ref<Ball> second = Cell(0, 2).Busy();
    first->destroy(false, nullptr, nullptr);
    EXPECT_EQ(LevelData::GetTargetCount(), 1);
    EXPECT_EQ(mainscript::score, 0) << "a freed cub pays no points";
    EXPECT_NE(world.FindObjectOfType<Cub>(), nullptr) << "its figure parachutes down";
    second->StartFall();
    EXPECT_EQ(LevelData::GetTargetCount(), 1);
    world.RunFrames(2);
    EXPECT_TRUE(log.Has("GameState: WinProccess"));
    // 2 + 31 = 33 frames are 0.55 s, just before the flight ends. At that point the cub is already
    // at the icon but not yet removed.
    world.RunFrames(31);
    ASSERT_TRUE(second) << "still on its way at 0.55 s";
    engine::Vector3 icon = world.Find("Target_Icon")->transform().position();
    EXPECT_NEAR(second->transform().position().x, icon.x, 1e-3f) << "the falling cub flies to the icon too";
    EXPECT_NEAR(second->transform().position().y, icon.y, 1e-3f);
    EXPECT_TRUE(world.RunUntil([&] { return !first && !second; }, 10)) << "the flights end after 0.6 s";
    EXPECT_EQ(LevelData::GetTargetCount(), 1);
}

TEST_F(FallAndGoalTest, ARescueLevelWithoutCubsIsNeverPlayed) {
    // It would be won before the first shot, so the reader refuses it and the map comes back.
    world.assets().AddText("Levels/42", Level(2, 1, Row("1 2 4")));
    // The stored number selects the text registered as Levels/42 when the game scene loads, so the
    // level goes through the real reader instead of Play.
    world.store().SetInt("OpenLevel", 42);
    world.LoadSceneNow("game");
    world.RunFrames(3);
    EXPECT_TRUE(log.HasFragment("a RescuePets level needs at least one cub"));
    EXPECT_EQ(world.ActiveSceneName(), "map");
    EXPECT_FALSE(log.Has("GameState: WinProccess"));
}

TEST_F(FallAndGoalTest, ATopLevelCountsItsRowZeroTokens) {
    // Two empty cells of row 0 count at once; cleared top-row bubbles count as their tokens fly.
    Play(Row("1 0 2 0 4 1 2 4 1 2 4") + Row("1 2 4 1 2 4 1 2 4 1 2"), 0);
    EXPECT_EQ(LevelData::GetTargetCount(), 2);
    Cell(0, 0).Busy()->destroy(false, nullptr, nullptr);
    Cell(0, 2).Busy()->StartFall();
    // Two empty cells, one destroyed and one falling bubble make 4. The 200 frames that follow
    // show that neither bubble is counted a second time.
    EXPECT_EQ(LevelData::GetTargetCount(), 4);
    world.RunFrames(200);
    EXPECT_EQ(LevelData::GetTargetCount(), 4);
}

TEST_F(FallAndGoalTest, TheCubFigureLandsExactlyOnItsPointAfterItsFall) {
    Play(Row("0 0 0 0 0 0 0 0 0 0 7"));
    engine::GameObject& figure = *world.Instantiate("Prefabs/Cub", {-1.0f, 3.0f, 0});
    Cub& cub = *figure.GetComponent<Cub>();
    // The landing point is already set when Instantiate returns, so it can be read before any
    // frame has run.
    engine::Vector3 to = cub.targetPos;
    EXPECT_GE(to.x, Cub::kLandingLeft);
    EXPECT_LE(to.x, Cub::kLandingRight);
    EXPECT_GE(to.y, Controller().BottomHeightOfLandingCubs);
    EXPECT_LE(to.y, Controller().TopHeightOfLandingCubs);
    // The draw order follows from the landing point: at x 1.0 and y -3.0 it would be 30 + 2 + 10 =
    // 42. For points below zero, a lower one gets a higher order. The cast drops the fraction, so
    // the terms must be summed before it, as here.
    int order = static_cast<int>(std::fabs(10 * to.y) + 2 + 10 * to.x);
    EXPECT_EQ(
        figure.transform().GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder,
        order);
    world.RunFrames(120);
    EXPECT_FALSE(cub.landed()) << "2.0 s in";
    // 120 + 12 = 132 frames put the landing between 2.0 and 2.2 s after the figure was made.
    world.RunFrames(12);
    EXPECT_TRUE(cub.landed());
    // Exact equality is meant: the figure has to end on the target itself, not merely close to it.
    EXPECT_EQ(figure.transform().position().x, to.x);
    EXPECT_EQ(figure.transform().position().y, to.y);
    EXPECT_EQ(figure.GetComponent<engine::Animator>()->TriggerCount("idle"), 1);
    EXPECT_TRUE(cub.shadow->activeSelf());
    EXPECT_FALSE(cub.parachute->activeSelf());
}

TEST_F(FallAndGoalTest, ACagedCubIdlesFirstAfterTenToNineteenWholeSeconds) {
    engine::GameObject& holder = world.CreateGameObject("cub");
    auto& anim = holder.AddComponent<engine::Animator>();
    holder.AddComponent<cub_in_bubble>();
    // The limit of 1200 frames is 20 s, one second more than the longest wait allowed. The world
    // is new, so its clock gives the waiting time directly.
    ASSERT_TRUE(world.RunUntil([&] { return anim.TriggerCount("idle") > 0; }, 60 * 20));
    float at = world.time().time();
    EXPECT_GE(at, 10.0f);
    EXPECT_LE(at, 19.0f + 1.0f / 30);
    EXPECT_NEAR(at, std::round(at), 1.0f / 30) << "whole seconds";
}

TEST_F(FallAndGoalTest, TheGoalIconShowsThePictureOfTheGoalKind) {
    struct Case {
        int mode;
        size_t picture;
    };
    for (const Case& c : {Case{2, 2}, Case{0, 0}}) {
        // One full row suits both modes: its cub lets the rescue level open, and without empty
        // cells nothing counts at once towards a Top goal.
        Play(Row("1 2 4 1 2 4 1 2 4 1 7"), c.mode);
        engine::GameObject& icon = *world.Find("Target_Icon");
        EXPECT_EQ(icon.GetComponent<engine::SpriteRenderer>()->sprite,
                  icon.GetComponent<TargetIcon>()->targets.at(c.picture))
            << "mode " << c.mode;
    }
}

} // namespace
