/*
 * Moves the game from state to state in a loaded level and checks what each entry sets off:
 * listener calls, log lines, windows, sounds, stored results and gems. Play brings the level to
 * open play, swaps in named clips and empties the sound record and the log, so later counts cover
 * only the test's own steps. Tests then set a status and, where timed routines are involved, run
 * frames until those are due. Gems and the score are static, so the win test sets the score itself
 * and compares gem balances by difference.
 */
#include "board/GameWorldFixture.h"
#include "platform/Audio.h"
#include "progress/InitScript.h"
#include "rules/BoostVariables.h"
#include "rules/CharAnim.h"
#include "ui/MenuManager.h"
#include "ui/SoundBase.h"

using namespace gameworld;

namespace {

SoundBase::Clip Clip(const std::string& name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    return clip;
}

class GameEventTest : public GameWorld {
protected:
    /// A level in play: board still, banner and pre-tutorial over.
    void Play(int level, int moves = 30) {
        Open(Level(2, 3, Rows(2, kBlue) + "7 1 1\n", moves), level);
        RunUntilBoardStill();
        // A still board does not mean the opening is over, so 200 more frames pass before Playing
        // is required.
        world.RunFrames(200);
        ASSERT_EQ(Status(), GameState::Playing);
        SoundBase& sound = *SoundBase::Instance();
        // Sounds are counted by clip name, so each one under test gets a name of its own.
        sound.tutorial = Clip("tutorial");
        sound.winSound = Clip("winSound");
        sound.aplauds = Clip("aplauds");
        sound.outOfMoves = Clip("outOfMoves");
        world.audio().recording()->played.clear(); // the level's own opening sounds
        log.Clear();
    }
    GameEvent& Events() { return *GameEvent::Instance(); }
    MenuManager& Menus() { return *MenuManager::Instance(); }
    int Played(const std::string& clip) { return world.audio().recording()->Count(clip); }
    // Searches through the canvas transform because a hidden child must still be found; world.Find
    // yields nothing for a hidden object, as the win test shows with Music.
    bool CanvasChildShown(const char* name) {
        return world.Find("Canvas")->transform().Find(name)->gameObject().activeSelf();
    }
};

TEST_F(GameEventTest, ListenersSeeThePreviousValueAndTheLogComesFirst) {
    Play(9);
    std::vector<std::pair<GameState, GameState>> seen;
    bool loggedBefore = false;
    // Each entry pairs the announced state with the one GameStatus() still returns during the
    // call, so {Pause, Playing} means the new value is stored only after the listeners have run.
    auto id = GameEvent::OnStatus.Add([&](GameState next) {
        seen.emplace_back(next, Events().GameStatus());
        loggedBefore = log.Has("GameState: Pause");
    });
    Events().SetGameStatus(GameState::Pause);
    Events().SetGameStatus(GameState::Pause);
    // The lambda holds references to locals while OnStatus is static, so it must be removed before
    // the test returns.
    GameEvent::OnStatus.Remove(id);
    ASSERT_EQ(seen.size(), 1u) << "the same value again announces nothing";
    EXPECT_EQ(seen[0], std::make_pair(GameState::Pause, GameState::Playing));
    EXPECT_TRUE(loggedBefore);
    EXPECT_EQ(log.Count("GameState: Pause"), 1);
    EXPECT_EQ(Events().GameStatus(), GameState::Pause);
    EXPECT_TRUE(MenuManager::IsShown(Menus().MenuPause));
}

TEST_F(GameEventTest, TutorialRequestsOpenTheLevelsTutorialAndPlayGoesOn) {
    struct Case {
        int level;
        const char* window;
    };
    for (Case c : {Case{8, "MenuFireTutorial"}, Case{9, nullptr}}) {
        Play(c.level);
        // Leaves Playing first, because setting a status to the value it already has announces
        // nothing.
        Events().SetGameStatus(GameState::PrePlayBanner);
        std::vector<GameState> readDuring;
        // Unlike a plain status change, a tutorial request is already stored as Playing when
        // listeners run, and they are called once.
        auto id = GameEvent::OnStatus.Add([&](GameState) { readDuring.push_back(Events().GameStatus()); });
        Events().SetGameStatus(GameState::Tutorial);
        GameEvent::OnStatus.Remove(id);
        EXPECT_EQ(Events().GameStatus(), GameState::Playing) << c.level;
        EXPECT_EQ(readDuring, std::vector<GameState>{GameState::Playing}) << c.level;
        EXPECT_TRUE(log.Has("GameState: Playing"));
        EXPECT_FALSE(log.Has("GameState: Tutorial"));
        EXPECT_EQ(MenuManager::IsShown(Menus().MenuFireTutorial), c.window != nullptr) << c.level;
        EXPECT_EQ(Played("tutorial"), c.window ? 1 : 0) << c.level;
        world.RunFrames(1);
        // Leaves the level so that the next case opens its own from the map.
        world.LoadSceneNow("map");
        world.audio().recording()->played.clear();
    }
}

TEST_F(GameEventTest, EntryActionsResetBoostsAndSwitchTheMap) {
    Play(9);
    BoostVariables::AimBoost = true;
    Events().SetGameStatus(GameState::GameOver);
    EXPECT_FALSE(BoostVariables::AimBoost);
    EXPECT_TRUE(MenuManager::IsShown(Menus().MenuFailed));
    world.store().SetInt("Won", 1);
    world.LoadSceneNow("map");
    EXPECT_EQ(GameEvent::Instance()->GameStatus(), GameState::Map);
    EXPECT_EQ(world.store().GetInt("Won"), 0) << "the map consumes the win flag";
}

TEST_F(GameEventTest, WaitAfterCloseResumesPlayOneSecondLaterAndRestartsOnRepeat) {
    Play(9);
    Events().SetGameStatus(GameState::Pause);
    // Timeline at 60 frames a second: the first routine starts at frame 0 and is due at 60, the
    // repeat at frame 30 is due at 90. The check at frame 65 sees the first one finish; Pause is
    // then set, and the check at frame 95 shows that the second one did not end it.
    Events().SetGameStatus(GameState::WaitAfterClose);
    world.RunFrames(30);
    Events().SetGameStatus(GameState::WaitAfterClose);
    EXPECT_EQ(log.Count("GameState: WaitAfterClose"), 1);
    world.RunFrames(35);
    EXPECT_EQ(Events().GameStatus(), GameState::Playing) << "the first routine is due after 1 s";
    Events().SetGameStatus(GameState::Pause);
    world.RunFrames(30);
    EXPECT_EQ(Events().GameStatus(), GameState::Pause)
        << "the second routine leaves the new pause window open";
}

// A request to play comes from the opening or a closed tutorial: it never ends a win, a loss, a
// window or a shot, and a shot released before the request came still gets the tutorial.
TEST_F(GameEventTest, ALateTutorialRequestKeepsWhatBeganMeanwhile) {
    struct Case {
        GameState before;
        bool tutorialOpens;
    };
    // Only BlockedGame, the state during a shot, lets the tutorial open, and even there the status
    // stays as it was. The other three refuse both the tutorial and the return to play.
    for (Case c : {Case{GameState::BlockedGame, true}, Case{GameState::WinProccess, false},
                   Case{GameState::GameOver, false}, Case{GameState::Pause, false}}) {
        Play(8);
        Events().SetGameStatus(c.before);
        // Cleared after the starting state is set, so a Playing line found later could only come
        // from the request.
        log.Clear();
        Events().SetGameStatus(GameState::Tutorial);
        EXPECT_EQ(Events().GameStatus(), c.before) << ToString(c.before);
        EXPECT_FALSE(log.Has("GameState: Playing")) << ToString(c.before);
        EXPECT_EQ(Played("tutorial"), c.tutorialOpens ? 1 : 0) << ToString(c.before);
        Events().RequestPlay();
        EXPECT_EQ(Events().GameStatus(), c.before) << ToString(c.before);
        world.LoadSceneNow("map");
    }
}

TEST_F(GameEventTest, TheLoseSequenceShowsTheBannerThenOffersMoves) {
    Play(9, 1);
    // The limit is emptied without a shot; the next frame alone must notice it and start the
    // sequence.
    LevelData::SetLimitAmount(0);
    world.Frame();
    EXPECT_EQ(Events().GameStatus(), GameState::OutOfMoves);
    EXPECT_TRUE(CanvasChildShown("OutOfMoves"));
    EXPECT_EQ(Played("outOfMoves"), 1);
    auto& figure = *world.Find("Character")->GetComponent<CharAnim>();
    EXPECT_EQ(figure.anim.firedTriggers.back(), "Lose");
    world.RunFrames(95);
    EXPECT_FALSE(CanvasChildShown("OutOfMoves"));
    EXPECT_EQ(Events().GameStatus(), GameState::PreFailed);
    EXPECT_TRUE(MenuManager::IsShown(Menus().MenuBoostShop));
}

TEST_F(GameEventTest, TheWinSequenceSavesOnlyBetterResultsAndPaysGems) {
    Play(7, 1);
    // The stored result is mixed on purpose: three stars that should survive and a score of 100
    // that should be beaten. The star key pads the level number to three digits, the score key
    // does not.
    world.store().SetInt("Level.007.StarsCount", 3);
    world.store().SetInt("Score7", 100);
    int gems = InitScript::Gems;
    LevelData::SetLimitAmount(0);
    mainscript::score = 1500;
    Events().SetGameStatus(GameState::WinProccess);
    EXPECT_TRUE(Events().winStarted);
    EXPECT_TRUE(CanvasChildShown("LevelCleared"));
    EXPECT_FALSE(world.Find("Music")) << "the music object is hidden";
    // A direct repeat of WinProccess would be ignored as an unchanged value, so Playing is put in
    // between to make the second entry a real change.
    Events().SetGameStatus(GameState::Playing);
    Events().SetGameStatus(GameState::WinProccess);
    EXPECT_EQ(Played("winSound"), 1) << "a second entry starts no second sequence";
    world.RunUntil([&] { return Events().GameStatus() == GameState::WinMenu; }, 600);
    ASSERT_EQ(Events().GameStatus(), GameState::WinMenu);
    EXPECT_TRUE(world.FindGameObjectsWithTag("Ball").empty());
    EXPECT_EQ(world.store().GetInt("Won"), 1);
    EXPECT_EQ(world.store().GetInt("Level.007.StarsCount"), 3) << "fewer stars keep the old count";
    // Only a lower bound, while the gem checks below use the final value of mainscript::score
    // rather than 1500.
    EXPECT_GE(world.store().GetInt("Score7"), 1500);
    EXPECT_EQ(InitScript::Gems - gems, GameEvent::GemReward(mainscript::score));
    EXPECT_EQ(mainscript::reward, GameEvent::GemReward(mainscript::score));
    EXPECT_EQ(Played("aplauds"), 1);
    EXPECT_FALSE(CanvasChildShown("LevelCleared"));
    EXPECT_TRUE(MenuManager::IsShown(Menus().MenuWin));
    EXPECT_TRUE(log.Has("GameState: WinBanner"));
}

// One gem per 1000 points, with exact halves going to the even number: 500 is 0.5 and gives 0,
// 1500 is 1.5 and gives 2, 2500 is 2.5 and gives 2, while 2501 is past the half and gives 3.
TEST(GemReward, RoundsTheSinglePrecisionProductToEven) {
    struct Case {
        int score, gems;
    };
    for (Case c :
         {Case{0, 0}, Case{500, 0}, Case{501, 1}, Case{1499, 1}, Case{1500, 2}, Case{2500, 2}, Case{2501, 3}})
        EXPECT_EQ(GameEvent::GemReward(c.score), c.gems) << c.score;
}

} // namespace
