/*
 * Checks what happens when a shot comes to rest: which neighbours form a group, how the group pops
 * and pays, and how the combo count, its clips and the Perfect sign respond. Place puts a bubble
 * into a cell and Settle runs the matching for it; the count in countOfPreparedToDestroy can be
 * read at once, while pops and points follow over the next physics steps. Bubbles may disappear
 * during a test, so those watched are held through Ref. Other tests call destroy directly to see
 * how special kinds, repeated calls and callbacks are handled.
 */
#include "shooting/BoardPlayFixture.h"

#include "platform/UiText.h"

using namespace boardplay;

namespace {

// Row 0 ends with a caged cub so that a rescue level does not end at once.
const std::string kPairAndGreens = Row("1 1 2 4 2 4 2 4 2 4 7");
// Four blue bubbles in columns 0 to 3 become a group of five with a blue shot below them.
const std::string kFourBlue = Row("1 1 1 1 2 4 2 4 2 4 7");

class MatchTest : public BoardPlay {};

// Turns plain pointers into Refs while the bubbles are still alive, so that a later look at a
// removed one reads as empty instead of following a dangling pointer.
std::vector<engine::Ref<Ball>> RefsOf(std::initializer_list<Ball*> balls) {
    return {balls.begin(), balls.end()};
}

// A bubble that has begun to pop may stay in the scene for a while, so both a gone object and a
// started destruction count.
int CountDestroyed(const std::vector<engine::Ref<Ball>>& balls) {
    return static_cast<int>(std::count_if(
        balls.begin(), balls.end(), [](const engine::Ref<Ball>& b) { return !b || b->destroyStarted; }));
}

TEST_F(MatchTest, AGroupOfThreePopsAndScoresNinetyWithTheFirstLabelAtTwenty) {
    Play(kPairAndGreens);
    LevelEditorBase::THIS->showPopupScores = true;
    engine::GameObject& canvas = *world.Find("CanvasScore");
    Ball& shot = Place(1, 0, kBlue);
    std::vector<engine::Ref<Ball>> group = RefsOf({&shot, Cell(0, 0).Busy(), Cell(0, 1).Busy()});
    Settle(shot);
    EXPECT_EQ(Controller().countOfPreparedToDestroy, 4)
        << "(0,1) is met by the flood fill and the first ring";
    world.RunFrames(10);
    EXPECT_EQ(CountDestroyed(group), 3);
    // The pops pay 20, 30 and 40 points, which makes 90; the first label therefore reads 20.
    EXPECT_EQ(mainscript::score, 90);
    ASSERT_GE(canvas.transform().childCount(), 1);
    auto* first = canvas.transform().GetChild(0)->gameObject().GetComponentInChildren<engine::UiText>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, "20");
    EXPECT_EQ(first->color, engine::Color::FromBytes(41, 178, 255)) << "blue bubbles get blue labels";
    EXPECT_TRUE(Cell(0, 2).Busy() && !Cell(0, 2).Busy()->destroyStarted) << "the green neighbour stays";
    // With the 10 frames before, this is 80 frames or 1.33 s, longer than a label lasts.
    world.RunFrames(70);
    EXPECT_EQ(canvas.transform().childCount(), 0) << "labels go after a second";
}

TEST_F(MatchTest, WithoutPopupLabelsThePointsAreStillAdded) {
    Play(kPairAndGreens);
    LevelEditorBase::THIS->showPopupScores = false;
    Ball& shot = Place(1, 0, kBlue);
    Settle(shot);
    world.RunFrames(10);
    EXPECT_EQ(mainscript::score, 90);
    EXPECT_EQ(world.Find("CanvasScore")->transform().childCount(), 0);
}

TEST_F(MatchTest, AGroupOfFivePopsOneBubblePerPhysicsStepFromTheNextStepOn) {
    Play(kFourBlue);
    Ball& shot = Place(1, 0, kBlue);
    std::vector<engine::Ref<Ball>> group =
        RefsOf({&shot, Cell(0, 0).Busy(), Cell(0, 1).Busy(), Cell(0, 2).Busy(), Cell(0, 3).Busy()});
    // Settling only hands the group over. No bubble has popped yet, which is why the step count is
    // taken after it.
    Settle(shot);
    // The first ring lists (0,1) again after the flood fill found it: the count sees it twice.
    EXPECT_EQ(Controller().countOfPreparedToDestroy, 6);
    EXPECT_EQ(CountDestroyed(group), 0);
    std::int64_t handOver = world.time().fixedStepCount();
    std::vector<int> paidPerStep;
    int paid = 0;
    // The second condition ends the loop after 20 physics steps, so a group that stalls fails the
    // checks below instead of hanging the test.
    while (CountDestroyed(group) < 5 && world.time().fixedStepCount() - handOver < 20) {
        std::int64_t before = world.time().fixedStepCount();
        world.Frame();
        auto steps = static_cast<int>(world.time().fixedStepCount() - handOver);
        // A drawn frame need not contain a physics step, so the pops are compared with the steps
        // passed and not with the number of frames.
        ASSERT_EQ(CountDestroyed(group), std::min(steps, 5)) << "after " << steps << " physics steps";
        // Frames without a physics step are left out, so that the list holds the points per step:
        // 20 + 30 + 40 + 50 + 60 = 200.
        if (world.time().fixedStepCount() > before) paidPerStep.push_back(mainscript::score - paid);
        paid = mainscript::score;
    }
    // scoreCombo 2, 3, 4, 5, 6 on the base of 10 points.
    EXPECT_EQ(paidPerStep, (std::vector<int>{20, 30, 40, 50, 60}));
    EXPECT_EQ(mainscript::score, 200);
}

TEST_F(MatchTest, OneSameColouredNeighbourPopsNothingAndResetsTheCombo) {
    Play(Row("1 2 4 2 4 2 4 2 4 2 7"));
    // Starting from 3 makes the reset visible; a combo that began at 0 would pass without one.
    Controller().setComboCount(3);
    Ball& shot = Place(1, 0, kBlue);
    Settle(shot);
    world.RunFrames(10);
    EXPECT_EQ(Controller().ComboCount(), 0);
    // The shot and (0,0) make two, one short of the three that pop.
    EXPECT_EQ(Controller().countOfPreparedToDestroy, 2);
    EXPECT_FALSE(shot.destroyStarted);
    EXPECT_FALSE(Cell(0, 0).Busy()->destroyStarted);
    EXPECT_EQ(mainscript::score, 0);
}

TEST_F(MatchTest, ARainbowShotPopsWithOneBubbleOfAnyColourAndThatBubblesGroup) {
    struct Case {
        const char* what;
        std::string board;
        bool colorBoost;
        int popped;
    };
    // The shot rests at (2,0): its neighbours are (1,0) and (2,1), and (2,1) stays free.
    const std::string lone = Row("4 4 1 4 1 4 1 4 1 4 7") + Row("2");
    const std::string withGroup = Row("2 2 1 4 1 4 1 4 1 4 7") + Row("2");
    // The plain blue shot matches nothing. As a rainbow it takes the green at (1,0), two in all;
    // on the second board the greens at (0,0) and (0,1) join as well, which makes four.
    for (const Case& c :
         {Case{"plain shot, one green", lone, false, 0}, Case{"rainbow, one green", lone, true, 2},
          Case{"rainbow, green group of three", withGroup, true, 4}}) {
        SCOPED_TRACE(c.what);
        Play(c.board);
        Ball& shot = Place(2, 0, kBlue);
        shot.colorBoost = c.colorBoost;
        // The two bubbles of row 0 are watched on both boards: yellow on the first, where they
        // must stay, green on the second, where they must go.
        std::vector<engine::Ref<Ball>> candidates =
            RefsOf({&shot, Cell(1, 0).Busy(), Cell(0, 0).Busy(), Cell(0, 1).Busy()});
        Settle(shot);
        world.RunFrames(10);
        EXPECT_EQ(CountDestroyed(candidates), c.popped);
    }
}

TEST_F(MatchTest, ABreakableBubbleStaysOutOfTheGroupAndCracksUnderAShotAgainstIt) {
    // Blue wood sits among blue bubbles in row 0; the shot rests below (0,1) and the wood.
    Play(Row("1 " + std::to_string(kWood2) + " 1 4 2 4 2 4 2 4 7"));
    Ball& wood = *Cell(0, 1).Busy();
    Ball& shot = Place(1, 0, kBlue);
    Settle(shot);
    // The two counted are the shot and the blue bubble at (0,0).
    EXPECT_EQ(Controller().countOfPreparedToDestroy, 2) << "the wood does not join by colour";
    shot.CheckNearBreakable();
    ASSERT_TRUE(wood.itemKind());
    // The value 1 names the kind that follows, so the next crack turns the wood into a simple
    // bubble, and only the destruction after that pops it.
    EXPECT_EQ(wood.itemKind()->appearBallAfterDestroyNum, 1) << "one crack: the next kind of the chain";
    EXPECT_EQ(wood.itemKind()->itemType, ItemTypes::Breakable);

    wood.destroy(false, nullptr, nullptr);
    EXPECT_FALSE(wood.destroyStarted) << "a destruction that is not forced cracks it again";
    EXPECT_EQ(wood.itemKind()->itemType, ItemTypes::Simple);
    EXPECT_FALSE(wood.Destroyed());
    wood.destroy(false, nullptr, nullptr);
    EXPECT_TRUE(wood.destroyStarted) << "the last kind of the chain pops like any other";
}

TEST_F(MatchTest, AnUnbreakableBubbleSurvivesEverythingButAForcedDestruction) {
    Play(Row(std::to_string(kRock) + " 4 2 4 2 4 2 4 2 4 7"));
    Ball& rock = *Cell(0, 0).Busy();
    int calls = 0;
    rock.destroy(false, nullptr, [&calls] { ++calls; });
    EXPECT_FALSE(rock.destroyStarted);
    // A refused destruction still runs its callback, exactly once; a caller waiting for that
    // callback would otherwise never go on.
    EXPECT_EQ(calls, 1) << "the caller is not held up";
    rock.destroy(true, nullptr, [&calls] { ++calls; });
    EXPECT_TRUE(rock.destroyStarted);
    EXPECT_TRUE(rock.Destroyed());
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(rock.gameObject().layer(), 0) << "a destroyed bubble leaves the bubble layer";
}

TEST_F(MatchTest, DestroyingTwiceDoesNothingTheSecondTime) {
    Play(kPairAndGreens);
    Ball& ball = *Cell(0, 0).Busy();
    int raised = 0;
    auto id = Ball::OnDestroy.Add([&raised](ItemColor) { ++raised; });
    ball.destroy(false, nullptr, nullptr);
    ball.destroy(false, nullptr, nullptr);
    // The event outlives this test and the handler holds a reference to the local counter, so it
    // has to be removed before the function ends.
    Ball::OnDestroy.Remove(id);
    EXPECT_EQ(raised, 1);
    // One pop pays the base of 10 points; a second run of the destruction would show here as well
    // as in the event count.
    EXPECT_EQ(mainscript::score, 10);
}

TEST_F(MatchTest, AFallingBubbleNeverJoinsAGroup) {
    Play(kPairAndGreens);
    // The falling bubble would have been the third blue one. Without it the group is the shot and
    // (0,0), too small to pop.
    Cell(0, 1).Busy()->StartFall();
    Ball& shot = Place(1, 0, kBlue);
    Settle(shot);
    world.RunFrames(10);
    EXPECT_EQ(Controller().countOfPreparedToDestroy, 2);
    EXPECT_FALSE(shot.destroyStarted);
}

TEST_F(MatchTest, ThreeShotsThatPopPlayTheRisingComboClipsAndAMissIsSilent) {
    // Three separate blue pairs in row 0; each shot below a pair makes a group of three.
    Play(Row("1 1 2 1 1 2 1 1 2 4 7"));
    NameComboClips();
    struct Shot {
        int col;
        int comboAfter;
        std::vector<std::string> clips;
    };
    // The pairs lie in columns 0-1, 3-4 and 6-7. A shot that pops adds two to the count, so it
    // goes 2, 4, 6, and the highest clip reached is combo4.
    for (const Shot& s : {Shot{0, 2, {"combo0", "combo1"}}, Shot{3, 4, {"combo2", "combo3"}},
                          Shot{6, 6, {"combo4", "combo4", "combo3"}}}) {
        ForgetPlayedClips();
        Settle(Place(1, s.col, kBlue));
        EXPECT_EQ(Controller().ComboCount(), s.comboAfter);
        EXPECT_EQ(PlayedComboClips(), s.clips) << "shot at column " << s.col;
        // One second lets the popped group finish before the next shot is placed.
        world.RunFrames(60);
    }
    ForgetPlayedClips();
    // Above this cell are a yellow bubble and a cub, neither of them blue, so the shot is a miss
    // and sets the count back to 0.
    Settle(Place(1, 9, kBlue));
    EXPECT_EQ(Controller().ComboCount(), 0);
    EXPECT_TRUE(PlayedComboClips().empty());
}

TEST_F(MatchTest, PerfectNeverShowsForAMatchedGroupButCanForABlastListOfEleven) {
    Play(Row("1 1 1 1 1 1 1 1 1 1 7") + Row("0 0 0 0 0 0 0 0 0 0"));
    engine::GameObject& perfect = *Controller().perfect;
    ASSERT_FALSE(perfect.activeSelf());
    Ball& shot = Place(1, 0, kBlue);
    Settle(shot);
    // Ten blue bubbles and the shot already make eleven, so the size of the group is not what
    // keeps the sign hidden.
    EXPECT_GE(Controller().countOfPreparedToDestroy, 11);
    world.RunFrames(30);
    EXPECT_FALSE(perfect.activeSelf()) << "the matcher empties its list as it hands it over";

    struct Case {
        int listSize;
        bool canShow;
    };
    // The sign needs more than ten entries in the list: ten leave it hidden, eleven show it.
    for (const Case& c : {Case{10, false}, Case{11, true}}) {
        std::vector<engine::Ref<Ball>> blast;
        for (int i = 0; i < c.listSize; ++i)
            blast.emplace_back(&Place(1, i % 10, kYellow));
        // The list is passed straight to the controller, as for a blast, so it keeps its full
        // length. The eleventh entry is placed in column 0 again, since i % 10 wraps around.
        Controller().destroyBallsArray(blast, 0, true, nullptr);
        world.RunFrames(40);
        EXPECT_EQ(perfect.activeSelf(), c.canShow) << c.listSize;
        // Hiding the sign again keeps one case from deciding the result of the next.
        perfect.SetActive(false);
    }
}

} // namespace
