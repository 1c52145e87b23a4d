/*
 * Runs the real game scene frame by frame and checks how its controller sets up the view, holds
 * the game, ends it, pauses, and reacts to combos and scores. Tests open a small level, change
 * controller fields, static level data or key input, advance a number of frames, then read the
 * status, the log or the sounds played. Because the controller acts on frames, the frame counts
 * are part of the expectations: too few shows a delay still running, enough shows its end.
 */
#include "board/GameWorldFixture.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "ui/MenuManager.h"
#include "ui/SoundBase.h"

using namespace gameworld;

namespace {

// Adds short access to the two singletons. No pointer is stored, so a test that calls Open several
// times asks for the instance again each time.
class mainscriptTest : public GameWorld {
protected:
    // Brings a level to ordinary play: opens it, waits for the board to settle, then runs 200 more
    // frames. It returns void because gtest's ASSERT macros demand that.
    void Play(int moves = 30) {
        Open(Level(2, 3, Rows(2, kBlue) + "7 1 1\n", moves));
        RunUntilBoardStill();
        world.RunFrames(200);
        ASSERT_EQ(Status(), GameState::Playing);
        // Opening writes log lines of its own; clearing them lets a test count just the lines it
        // causes.
        log.Clear();
    }
    mainscript& Controller() { return *mainscript::Instance(); }
    GameEvent& Events() { return *GameEvent::Instance(); }
};

// Sets no screen size, so it relies on the fixture's default. These literals are the baseline that
// the taller screens below are measured from.
TEST_F(mainscriptTest, ANineBySixteenScreenKeepsTheDesignedLayout) {
    Open(Level(2, 1, "7\n"));
    EXPECT_FLOAT_EQ(world.mainCamera()->orthographicSize, mainscript::kViewHalfHeight);
    EXPECT_FLOAT_EQ(world.Find("boxCatapult")->transform().position().y, -5.0f);
    EXPECT_FLOAT_EQ(Controller().lowerLineAngle, -2.5f);
    EXPECT_FLOAT_EQ(Controller().stepDenominator, 1.4f);
}

// A taller screen keeps the view's width (the board's outer bubbles stay on screen) and moves
// what stands at the bottom down with the view's bottom edge, from a hair taller than 9:16 to 9:21.
TEST_F(mainscriptTest, ATallerScreenStretchesCameraAndLayout) {
    for (int height : {961, 1080, 1170, 1260}) {
        SCOPED_TRACE(height);
        world.screen().SetSize(540, height);
        Open(Level(2, 1, "7\n"));
        engine::Camera& camera = *world.mainCamera();
        // At height 1080 the aspect is 0.5, so p = 0.0625 / 0.5625 + 1 = 1.111.
        float p = (0.5625f - 540.0f / static_cast<float>(height)) / 0.5625f + 1;
        EXPECT_NEAR(camera.HalfWidth(), mainscript::kViewHalfHeight * 0.5625f, 1e-4f) << "the width stays";
        // With the width fixed, the half height grows by 960 / height's inverse; this growth is
        // how far the bottom edge moves down.
        float drop = camera.orthographicSize - mainscript::kViewHalfHeight;
        EXPECT_GT(drop, 0);
        EXPECT_NEAR(world.Find("boxCatapult")->transform().position().y, -5.0f - drop, 1e-4f);
        EXPECT_NEAR(world.Find("BallsDestroyingPlace")->transform().position().y, -6.45f - drop, 1e-4f);
        EXPECT_NEAR(world.Find("GameOverBorder")->transform().position().y, -3.4f - drop, 1e-4f);
        EXPECT_NEAR(Controller().lowerLineAngle, -2.5f - drop, 1e-4f);
        EXPECT_NEAR(Controller().bottomBorder, -6.0f - drop, 1e-4f);
        // 2 - p equals 960 / height, so at 1080 the value is 1.4 * 0.889 = 1.244.
        EXPECT_NEAR(Controller().stepDenominator, 1.4f * (2 - p), 1e-4f);
    }
    // 9:19.5, the common tall phone.
    EXPECT_NEAR((0.5625f - 540.0f / 1170.0f) / 0.5625f + 1, 1.179f, 1e-3f);
}

// The release needs both the listed bubble destroyed and the status out of BlockedGame; the next
// frame then clears both flags and the list.
TEST_F(mainscriptTest, TheHoldLastsWhileABubbleIsBeingDestroyed) {
    Play();
    Ball* popping = Cell(0, 0).Busy();
    Controller().destroyingBalls.emplace_back(popping);
    Events().SetGameStatus(GameState::BlockedGame);
    Controller().BlockGame();
    EXPECT_TRUE(Controller().block);
    EXPECT_TRUE(Controller().blockCheckStarted);
    world.RunFrames(10);
    EXPECT_EQ(Status(), GameState::BlockedGame);
    popping->setDestroyed(true);
    world.RunFrames(2);
    EXPECT_EQ(Status(), GameState::BlockedGame) << "a shot still in flight keeps the hold";
    Events().SetGameStatus(GameState::Playing);
    world.RunFrames(1);
    EXPECT_FALSE(Controller().block);
    EXPECT_FALSE(Controller().blockCheckStarted);
    EXPECT_TRUE(Controller().destroyingBalls.empty());
}

// With no bubble listed and the status at Playing, BlockGame ends its own hold before it returns,
// so no frame is run here.
TEST_F(mainscriptTest, NothingToWaitForReleasesTheHoldAtOnce) {
    Play();
    Controller().BlockGame();
    EXPECT_FALSE(Controller().block);
    EXPECT_FALSE(Controller().blockCheckStarted);
}

// Half a second has to end between frame 20 and frame 35, as it does at 60 frames per second (30
// frames). The ignored 0.2 second request would have ended before frame 20.
TEST_F(mainscriptTest, LosingWaitsForTheSuspension) {
    Play();
    Controller().BlockLosingGame(0.5f);
    EXPECT_TRUE(log.HasFragment("Block losing: "));
    EXPECT_TRUE(Controller().blockLosingGame);
    Controller().BlockLosingGame(0.2f);
    EXPECT_EQ(log.Lines().size(), 1u) << "a shorter request changes nothing";
    LevelData::SetLimitAmount(0);
    world.RunFrames(20);
    EXPECT_EQ(Status(), GameState::Playing);
    EXPECT_FALSE(log.HasFragment("Enable losing: "));
    world.RunFrames(15);
    EXPECT_TRUE(log.HasFragment("Enable losing: "));
    EXPECT_FALSE(Controller().blockLosingGame);
    EXPECT_EQ(Status(), GameState::OutOfMoves);
}

TEST_F(mainscriptTest, ABubbleInFlightPostponesTheLoss) {
    Play();
    // Any live object will do as the bubble in flight; what matters is that the reference is set.
    Controller().newBall = world.Find("Creator");
    LevelData::SetLimitAmount(0);
    world.RunFrames(5);
    EXPECT_EQ(Status(), GameState::Playing);
    Controller().newBall.Reset();
    world.RunFrames(1);
    EXPECT_EQ(Status(), GameState::OutOfMoves);
}

// The pause comes between 6 and 16 frames after the key. A second key press while paused asks
// about quitting instead.
TEST_F(mainscriptTest, TheBackKeyPausesAfterADelayUnlessAWindowHeldIt) {
    Play();
    world.input().TapKey(engine::KeyCode::Escape);
    world.RunFrames(6);
    EXPECT_EQ(Status(), GameState::Playing);
    world.RunFrames(10);
    EXPECT_EQ(Status(), GameState::Pause);
    MenuManager& menus = *MenuManager::Instance();
    EXPECT_FALSE(MenuManager::IsShown(menus.BeAwareOfQuittingToMenu));
    world.input().TapKey(engine::KeyCode::Escape);
    world.RunFrames(2);
    EXPECT_TRUE(MenuManager::IsShown(menus.BeAwareOfQuittingToMenu));

    // Back in play with no window up, a held key does not pause.
    menus.BeAwareOfQuittingToMenu->SetActive(false);
    menus.MenuPause->SetActive(false);
    Events().SetGameStatus(GameState::Playing);
    Controller().HoldPausing();
    world.input().TapKey(engine::KeyCode::Escape);
    // Longer than the 16 frames that were enough for the pause above.
    world.RunFrames(20);
    EXPECT_EQ(Status(), GameState::Playing);
}

TEST_F(mainscriptTest, ComboCountsPlayTheirSounds) {
    Play();
    SoundBase& sound = *SoundBase::Instance();
    // Replaces the scene's clips with five named by index, so the expected names follow from the
    // count.
    sound.combo.clear();
    for (int i = 0; i < 5; ++i) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = "combo" + std::to_string(i);
        sound.combo.push_back(clip);
    }
    auto& played = world.audio().recording()->played;
    struct Case {
        int count;
        std::vector<std::string> clips;
    };
    // Count n plays clip n - 1, so 3 gives combo2. Counts 6 and 7 exceed the five clips and play
    // the last two, highest first; 0 plays nothing.
    for (const Case& c : {Case{7, {"combo4", "combo3"}}, Case{0, {}}, Case{1, {"combo0"}},
                          Case{6, {"combo4", "combo3"}}, Case{3, {"combo2"}}}) {
        played.clear();
        Controller().setComboCount(c.count);
        EXPECT_EQ(world.audio().recording()->Names(), c.clips) << c.count;
        EXPECT_EQ(Controller().ComboCount(), c.count);
    }
}

TEST_F(mainscriptTest, StarMarkersLightOnceAtTheirThresholds) {
    Play();
    EXPECT_EQ(Controller().stars, 1);
    mainscript::score = 250;
    world.RunFrames(1);
    // The first star is already counted when Play returns. A score of 250 reaches the second
    // threshold but not the third, and the markers are indexed from 0.
    EXPECT_EQ(Controller().stars, 2);
    EXPECT_TRUE(Controller().starsObject[1]->activeSelf());
    EXPECT_FALSE(Controller().starsObject[2]->activeSelf());
}

} // namespace
