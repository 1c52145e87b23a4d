/*
 * Follows the game's windows through their states: pausing, running out of moves, buying or
 * refusing extra moves, and the buttons of the win, failed and pause windows. Play opens a level
 * with a known price and number of extra moves; the tests then force a state or press a button and
 * check the game status, the windows shown and the scene loaded. Buttons are pressed by raising
 * their click event directly, so no pointer or layout is involved, and frames pass just where a
 * test runs them.
 */
#include <gtest/gtest.h>

#include "board/GameWorldFixture.h"
#include "platform/UiButton.h"
#include "platform/UiText.h"
#include "progress/InitScript.h"
#include "ui/AnimationManager.h"
#include "ui/BoostShop.h"
#include "ui/MenuManager.h"

namespace {

// Past the shipped levels, so that only the levels a test adds come after it.
constexpr int kLevel = 420;
// Written into the level editor's settings by Play, so the purchase checks don't depend on the
// game's own price.
constexpr int kCost = 10;
constexpr int kExtraMoves = 5;

class WindowFlowTest : public gameworld::GameWorld {
protected:
    // The price and the extra moves are set after the level is opened and before play begins, so
    // they are in place when an offer is made. It returns void because gtest's fatal assertions
    // can't be used in a function that returns a value.
    void Play() {
        Open(gameworld::Level(1, 3, gameworld::RoundBoard(3, gameworld::kBlue)), kLevel);
        LevelEditorBase::THIS->FailedCost = kCost;
        LevelEditorBase::THIS->ExtraFailedMoves = kExtraMoves;
        ASSERT_TRUE(world.RunUntil([this] { return Status() == GameState::Playing; }, 600));
    }
    MenuManager& Menus() { return *MenuManager::Instance(); }
    AnimationManager& Manager(const MenuManager::Window& window) {
        return *window->GetComponent<AnimationManager>();
    }
    // The handlers run inside this call, so a status can be checked right after it, while a scene
    // change still needs a frame.
    void Press(engine::GameObject& window, const std::string& path) {
        engine::Transform* button = window.transform().Find(path);
        ASSERT_TRUE(button) << path;
        button->gameObject().GetComponent<engine::UiButton>()->onClick.Raise();
    }
    // Drops a fraction of a frame: 0.8 seconds give 48 frames and 1.1 give 66.
    void Seconds(float seconds) { world.RunFrames(static_cast<int>(seconds * 60)); }
    /// Runs out of moves and waits for the extra-moves offer.
    void RunOutOfMoves(int gems) {
        Play();
        // Gems are set once the level is running and before the moves run out, so the offer
        // already meets the balance the test wants.
        InitScript::Instance()->SetGems(gems);
        LevelData::SetLimitAmount(0);
        // The status passes through OutOfMoves, while the banner is up, before it reaches
        // PreFailed; the frame after that lets the offer window open.
        ASSERT_TRUE(world.RunUntil([this] { return Status() == GameState::PreFailed; }, 200));
        world.Frame();
    }
};

TEST_F(WindowFlowTest, PauseButtonPausesAndClosingResumesOneSecondLater) {
    Play();
    Press(*world.Find("PauseCanvas"), "PauseButton");
    EXPECT_EQ(Status(), GameState::Pause);
    ASSERT_TRUE(MenuManager::IsShown(Menus().MenuPause));

    Press(*Menus().MenuPause, "Panel/Close");
    EXPECT_FALSE(MenuManager::IsShown(Menus().MenuPause));
    EXPECT_EQ(Status(), GameState::WaitAfterClose);
    // 48 frames are still inside the one second of waiting; the 24 that follow make 72, or 1.2
    // seconds, and play has resumed.
    Seconds(0.8f);
    EXPECT_EQ(Status(), GameState::WaitAfterClose);
    Seconds(0.4f);
    EXPECT_EQ(Status(), GameState::Playing);
}

TEST_F(WindowFlowTest, LosingFocusWhilePlayingOpensThePauseWindowOnce) {
    Play();
    world.SendApplicationFocus(false);
    world.RunFrames(10);
    EXPECT_EQ(Status(), GameState::Pause);
    // Getting the focus back must not resume the game or open the window again: it stays shown,
    // and the log holds a single line for enabling it.
    world.SendApplicationFocus(true);
    world.RunFrames(10);
    EXPECT_TRUE(MenuManager::IsShown(Menus().MenuPause));
    EXPECT_EQ(log.Count("Enabling window: MenuPause"), 1);
}

TEST_F(WindowFlowTest, OutOfMovesShowsTheBannerThenOffersExtraMoves) {
    Play();
    LevelData::SetLimitAmount(0);
    world.RunFrames(5);
    EXPECT_EQ(Status(), GameState::OutOfMoves);
    EXPECT_TRUE(world.Find("OutOfMoves"));
    ASSERT_TRUE(world.RunUntil([this] { return Status() == GameState::PreFailed; }, 200));
    world.Frame();
    // The banner object has to be gone by the time the offer is up, so the two don't overlap.
    EXPECT_FALSE(world.Find("OutOfMoves"));
    ASSERT_TRUE(MenuManager::IsShown(Menus().MenuBoostShop));
    auto* shop = Menus().MenuBoostShop->GetComponent<BoostShop>();
    EXPECT_EQ(shop->boostType, BoostType::ExtraMoves);
    EXPECT_EQ(shop->price->text, std::to_string(kCost));
}

// A gem balance and whether it is enough to buy the extra moves.
struct OfferCase {
    int gems;
    bool bought;
};

class ExtraMovesOfferTest : public WindowFlowTest, public ::testing::WithParamInterface<OfferCase> {};

// With a cost of 10, a balance of 10 buys and leaves 0, and 13 leaves 3. A balance of 9 is refused
// and stays 9, which pins the comparison at its edge: having exactly the cost is enough.
TEST_P(ExtraMovesOfferTest, BuyingPaysTheCostOrOpensNotEnoughGems) {
    const OfferCase& c = GetParam();
    RunOutOfMoves(c.gems);
    Press(*Menus().MenuBoostShop, "Panel/Buy");
    if (c.bought) {
        EXPECT_EQ(InitScript::Gems, c.gems - kCost);
        // The limit was 0 when the offer opened, so after the purchase it equals the extra moves
        // alone.
        EXPECT_EQ(LevelData::LimitAmount(), kExtraMoves);
        EXPECT_EQ(Status(), GameState::WaitAfterClose);
        EXPECT_FALSE(MenuManager::IsShown(Menus().MenuBoostShop));
        EXPECT_FALSE(MenuManager::IsShown(Menus().NotEnoughCoins));
        // Buying closes the offer through the same one-second wait as closing the pause window; 66
        // frames take it past the end.
        Seconds(1.1f);
        EXPECT_EQ(Status(), GameState::Playing);
    } else {
        EXPECT_EQ(InitScript::Gems, c.gems);
        EXPECT_EQ(LevelData::LimitAmount(), 0);
        EXPECT_EQ(Status(), GameState::PreFailed);
        // The refusal opens its window on top of the offer without closing it, and the status
        // stays PreFailed, so the player can still decide.
        EXPECT_TRUE(MenuManager::IsShown(Menus().MenuBoostShop));
        EXPECT_TRUE(MenuManager::IsShown(Menus().NotEnoughCoins));
    }
}

INSTANTIATE_TEST_SUITE_P(Gems, ExtraMovesOfferTest,
                         ::testing::Values(OfferCase{kCost, true}, OfferCase{kCost - 1, false},
                                           OfferCase{kCost + 3, true}),
                         [](const ::testing::TestParamInfo<OfferCase>& info) {
                             return "Gems" + std::to_string(info.param.gems) +
                                    (info.param.bought ? "Buy" : "AreTooFew");
                         });

TEST_F(WindowFlowTest, ClosingTheOfferEndsTheLevelWithTheFailedWindow) {
    RunOutOfMoves(0);
    Press(*Menus().MenuBoostShop, "Panel/Close");
    EXPECT_EQ(Status(), GameState::GameOver);
    EXPECT_FALSE(MenuManager::IsShown(Menus().MenuBoostShop));
    EXPECT_TRUE(MenuManager::IsShown(Menus().MenuFailed));
}

TEST_F(WindowFlowTest, ClosingTheNotEnoughGemsWindowKeepsTheOfferOpen) {
    RunOutOfMoves(0);
    Press(*Menus().MenuBoostShop, "Panel/Buy");
    Press(*Menus().NotEnoughCoins, "Panel/Ok");
    EXPECT_FALSE(MenuManager::IsShown(Menus().NotEnoughCoins));
    EXPECT_TRUE(MenuManager::IsShown(Menus().MenuBoostShop));
    EXPECT_EQ(Status(), GameState::PreFailed);
}

// The window is a pointer to a member because the cases are built before any scene, and so any
// MenuManager, exists; the test applies it to the live instance.
struct EndWindowCase {
    GameState state;
    MenuManager::Window MenuManager::*window;
    const char* button;
    const char* scene;
};

class EndWindowTest : public WindowFlowTest, public ::testing::WithParamInterface<EndWindowCase> {};

TEST_P(EndWindowTest, ButtonLoadsItsScene) {
    const EndWindowCase& c = GetParam();
    Play();
    // Setting the status is enough to bring up the matching window on the next frame, so the level
    // needn't be won or lost by playing.
    GameEvent::Instance()->SetGameStatus(c.state);
    world.Frame();
    ASSERT_TRUE(MenuManager::IsShown(Menus().*c.window));
    Press(*(Menus().*c.window), c.button);
    world.Frame();
    EXPECT_EQ(world.ActiveSceneName(), c.scene);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, EndWindowTest,
    ::testing::Values(EndWindowCase{GameState::WinMenu, &MenuManager::MenuWin, "Panel/Close", "map"},
                      EndWindowCase{GameState::WinMenu, &MenuManager::MenuWin, "Panel/Map", "map"},
                      EndWindowCase{GameState::GameOver, &MenuManager::MenuFailed, "Panel/Close", "map"},
                      EndWindowCase{GameState::GameOver, &MenuManager::MenuFailed, "Panel/Map", "map"},
                      EndWindowCase{GameState::GameOver, &MenuManager::MenuFailed, "Panel/Retry", "game"},
                      EndWindowCase{GameState::Pause, &MenuManager::MenuPause, "Panel/Map", "map"}),
    [](const ::testing::TestParamInfo<EndWindowCase>& info) {
        const std::string button = info.param.button;
        // Keeps what follows the last slash, so Panel/Close gives Close, since a slash isn't
        // allowed in a test name. The state in front keeps the names apart where several windows
        // have a Close or Map button.
        return std::string(ToString(info.param.state)) + "_" + button.substr(button.rfind('/') + 1);
    });

TEST_F(WindowFlowTest, NextOpensTheFollowingLevelOnlyWhenThereIsOne) {
    // Level 421 has to exist before the win window opens, because the Next button is shown
    // depending on whether a following level is found.
    world.assets().AddText("Levels/" + std::to_string(kLevel + 1),
                           gameworld::Level(1, 2, gameworld::RoundBoard(2, 2)));
    Play();
    GameEvent::Instance()->SetGameStatus(GameState::WinMenu);
    world.Frame();
    engine::Transform* next = Menus().MenuWin->transform().Find("Panel/Next");
    ASSERT_TRUE(next && next->gameObject().activeSelf());
    Press(*Menus().MenuWin, "Panel/Next");
    world.Frame();
    EXPECT_EQ(world.ActiveSceneName(), "game");
    // The level to open is handed to the reloaded game scene through the store.
    EXPECT_EQ(world.store().GetInt("OpenLevel"), kLevel + 1);
}

TEST_F(WindowFlowTest, NoNextButtonAfterTheLastLevel) {
    Play();
    GameEvent::Instance()->SetGameStatus(GameState::WinMenu);
    world.Frame();
    EXPECT_FALSE(Menus().MenuWin->transform().Find("Panel/Next")->gameObject().activeSelf());
}

TEST_F(WindowFlowTest, WinWindowCountsScoreAndRewardUp) {
    Play();
    // Score, reward and stars are set before the status changes, since the window counts up to
    // them once it opens; two seconds, or 120 frames, let the counting finish.
    mainscript::score = 250;
    mainscript::reward = 2;
    mainscript::Instance()->stars = 2;
    GameEvent::Instance()->SetGameStatus(GameState::WinMenu);
    Seconds(2);
    engine::Transform* panel = Menus().MenuWin->transform().Find("Panel");
    auto text = [&](const char* name) {
        return panel->Find(name)->gameObject().GetComponent<engine::UiText>()->text;
    };
    // Looks for the number inside the text, so wording around it may change freely.
    EXPECT_NE(text("Score").find("250"), std::string::npos);
    EXPECT_NE(text("Reward").find("2"), std::string::npos);
    EXPECT_TRUE(panel->Find("Star2")->gameObject().activeSelf());
    EXPECT_FALSE(panel->Find("Star3")->gameObject().activeSelf());
}

} // namespace
