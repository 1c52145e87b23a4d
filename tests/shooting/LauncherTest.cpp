/*
 * Checks the launcher's queue: how many bubbles wait, how the current and the next one change
 * places, and how their colours follow the board. Tests read the slots boxCatapult, boxSecond and
 * boxFirst together with the controller's lauchingBall, which must name the bubble in the
 * catapult. Shots are real ones, and the next step has to wait until the loaded bubble has newBall
 * set, the sign that it may be shot. Log messages tell a refused swap or recolouring from one that
 * was carried out.
 */
#include "platform/Tweens.h"
#include "shooting/ColorManager.h"
#include "shooting/ShotFixture.h"

using namespace gameworld;

namespace {

class LauncherTest : public ShotWorld {
protected:
    /// Two red cubs in a yellow row, two blue rows: no single shot wins.
    void PlayBoard(int moves) { Play(Level(2, 3, "7 4 4 4 4 4 4 4 4 4 7\n" + Rows(2, kBlue), moves)); }
    /// Shoots into the board and waits until the next bubble may be shot.
    void ShootAndSettle() {
        // A failed ASSERT here leaves only this helper; the calling test carries on with the
        // launcher in whatever state it reached.
        Shoot({0.34f, 3});
        ASSERT_TRUE(world.RunUntil(
            [this] { return Status() == GameState::Playing && Loaded() && Loaded()->newBall; }, 900))
            << ToString(Status());
        // Half a second more lets the rest of the queue come to rest after the loaded bubble is
        // ready.
        world.RunFrames(30);
    }
    ItemColor ColorOf(Ball* ball) { return ball->itemKind()->color; }
};

TEST_F(LauncherTest, TheQueueShowsNoMoreBubblesThanMovesLeft) {
    struct Case {
        int moves;
        bool switchBoost;
        int shots;
        bool second, first;
    };
    // The loaded bubble counts as one of the moves left. With 2 moves and one shot, one is left
    // and both waiting slots are empty. With the boost, 3 moves fill all three places, and after a
    // shot the two left fill the catapult and boxSecond only.
    const Case cases[] = {
        {30, false, 0, true, false},
        {2, false, 1, false, false},
        {3, true, 0, true, true},
        {3, true, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.moves << " moves, boost " << c.switchBoost << ", shots " << c.shots);
        // The flag lives outside the world, so it is written for every case, including those that
        // need it off.
        BoostVariables::ExtraSwitchBallsBoost = c.switchBoost;
        PlayBoard(c.moves);
        for (int i = 0; i < c.shots; ++i)
            ShootAndSettle();
        world.RunFrames(60);
        EXPECT_NE(Loaded(), nullptr);
        EXPECT_EQ(Slot("boxSecond").Busy() != nullptr, c.second);
        EXPECT_EQ(Slot("boxFirst").Busy() != nullptr, c.first);
        EXPECT_EQ(Controller().lauchingBall.Get(), Loaded());
    }
}

TEST_F(LauncherTest, ASwapExchangesTheCurrentAndTheNextBubble) {
    PlayBoard(30);
    engine::Ref<Ball> current = Loaded(), next = Slot("boxSecond").Busy();
    Controller().ChangeBall();
    EXPECT_TRUE(log.Has("Change Ball"));
    EXPECT_TRUE(log.Has("Ball Changed"));
    // The slots and lauchingBall change at once, while the bubbles still have to travel.
    // waitForAnim is up during that time, and neither the outgoing bubble nor one still on its way
    // may be shot.
    EXPECT_EQ(Loaded(), next.Get());
    EXPECT_EQ(Slot("boxSecond").Busy(), current.Get());
    EXPECT_EQ(Controller().lauchingBall.Get(), next.Get());
    EXPECT_FALSE(current->newBall);
    EXPECT_TRUE(Square::waitForAnim);
    // 25 frames, a little over 0.4 s, are enough for both bubbles to arrive exactly on each
    // other's places.
    world.RunFrames(25);
    EXPECT_FALSE(Square::waitForAnim);
    EXPECT_TRUE(next->newBall) << "the moved-in bubble may be shot once it has arrived";
    EXPECT_EQ(next->transform().position().xy(), world.Find("boxCatapult")->transform().position().xy());
    EXPECT_EQ(current->transform().position().xy(), world.Find("boxSecond")->transform().position().xy());
}

TEST_F(LauncherTest, ASwapIsRefusedWithoutANextBubbleOrWithAPowerUp) {
    enum class Guard { EmptySecond, EmptyCatapult, PowerUp };
    for (Guard guard : {Guard::EmptySecond, Guard::EmptyCatapult, Guard::PowerUp}) {
        SCOPED_TRACE(static_cast<int>(guard));
        // Two moves less one shot leave a single move, which is how boxSecond comes to be empty
        // without touching the slot.
        PlayBoard(guard == Guard::EmptySecond ? 2 : 30);
        if (guard == Guard::EmptySecond) ShootAndSettle();
        Ball* current = Loaded();
        Ball* next = Slot("boxSecond").Busy();
        // Both pointers were read before this line, so the later comparison still knows the
        // bubbles; Loaded() is not compared for this guard.
        if (guard == Guard::EmptyCatapult) Slot("boxCatapult").setBusy(nullptr);
        if (guard == Guard::PowerUp) Controller().SetPower(Powerups::FIRE);
        Controller().ChangeBall();
        // The first message appears on a refusal too, so only the second one proves an exchange.
        EXPECT_TRUE(log.Has("Change Ball"));
        EXPECT_FALSE(log.Has("Ball Changed"));
        EXPECT_FALSE(Square::waitForAnim);
        EXPECT_EQ(Slot("boxSecond").Busy(), next);
        if (guard != Guard::EmptyCatapult) {
            EXPECT_EQ(Loaded(), current);
            EXPECT_TRUE(current->newBall);
        }
    }
}

TEST_F(LauncherTest, ABubbleWhoseColourLeftTheBoardIsRecoloured) {
    PlayBoard(30);
    // The current bubble, asked directly (as after every shot).
    Loaded()->GetComponent<ColorManager>()->SetColor(ItemColor::GREEN);
    // Clearing the log ties the message found below to this one call.
    log.Clear();
    Controller().SetColorsForNewBall();
    EXPECT_NE(ColorOf(Loaded()), ItemColor::GREEN);
    EXPECT_TRUE(log.HasFragment("Replace color "));
    // The three colours are the red of the cubs, yellow and blue. Green, worn only in the
    // launcher, must not enter the count, or it would keep itself alive.
    ASSERT_EQ(mainscript::colorsDict.size(), 3u) << "launcher bubbles do not count";

    // The next bubble, when it enters the launcher.
    engine::Ref<Ball> next = Slot("boxSecond").Busy();
    next->GetComponent<ColorManager>()->SetColor(ItemColor::GREEN);
    ShootAndSettle();
    // The loaded bubble must be the very one painted green, otherwise the colour check would judge
    // a different bubble.
    ASSERT_EQ(Loaded(), next.Get());
    EXPECT_NE(ColorOf(next.Get()), ItemColor::GREEN);
}

TEST_F(LauncherTest, AColourStillOnTheBoardIsKept) {
    PlayBoard(30);
    // Red is found only on the two cubs of this board, so their colour is enough to keep a
    // launcher bubble as it is.
    Loaded()->GetComponent<ColorManager>()->SetColor(ItemColor::RED);
    log.Clear();
    Controller().SetColorsForNewBall();
    EXPECT_EQ(ColorOf(Loaded()), ItemColor::RED);
    EXPECT_FALSE(log.HasFragment("Replace color "));
}

TEST_F(LauncherTest, TheWinSendsEveryMoveLeftOffFromTheNextSlot) {
    PlayBoard(4);
    GameEvent::Instance()->SetGameStatus(GameState::WinProccess);
    // No shot is fired by the test, so the four moves can run out only through the win sequence;
    // 600 frames give it ten seconds.
    EXPECT_TRUE(world.RunUntil([] { return LevelData::LimitAmount() == 0; }, 600))
        << LevelData::LimitAmount() << " moves left";
}

TEST_F(LauncherTest, ARandomColourIsAPlainPaletteBubble) {
    PlayBoard(30);
    Ball& bubble = *Cell(0, 0).Busy();
    ASSERT_EQ(bubble.itemKind()->itemType, ItemTypes::Cub);
    // The flag is raised first so that its clearing by the colour change can be seen.
    bubble.setDestroyed(true);
    bubble.GetComponent<ColorManager>()->ChangeRandomColor();
    EXPECT_EQ(bubble.itemKind()->itemType, ItemTypes::Simple);
    EXPECT_FALSE(bubble.Destroyed());
    bool inPalette = false;
    for (const auto& [key, color] : LevelData::colorsDict)
        inPalette = inPalette || color == bubble.itemKind()->color;
    EXPECT_TRUE(inPalette);
}

TEST_F(LauncherTest, ABubbleThatFellOutOfTheSceneIsRemoved) {
    PlayBoard(30);
    ByHand();
    engine::Ref<Ball> fallen = Cell(0, 1).Busy(), hanging = Cell(0, 2).Busy();
    // Only this bubble is taken off its parent. The other is put even lower but keeps its parent,
    // so depth alone must not remove it.
    fallen->transform().SetParent(nullptr);
    fallen->transform().setPosition({0, -16, 0});
    hanging->transform().setPosition({0, -17, 0}) /* still on the board */;
    world.RunFrames(1);
    EXPECT_FALSE(fallen);
    EXPECT_TRUE(hanging);
}

} // namespace
