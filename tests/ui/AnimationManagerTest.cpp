/*
 * Calls the AnimationManager of the game's windows and checks the effect on gems, moves, game
 * status and the windows shown. Each test first starts a level with Play, directly or through
 * ContinueBannerWith, then sets the shared game state it needs and acts on one window.
 */
#include <gtest/gtest.h>

#include "board/GameWorldFixture.h"
#include "platform/Audio.h"
#include "progress/InitScript.h"
#include "rules/BoostVariables.h"
#include "ui/AnimationManager.h"
#include "ui/MenuManager.h"
#include "ui/SoundBase.h"

namespace {

constexpr int kCost = 10;
constexpr int kExtraMoves = 5;

// Only the name is filled in, as the recording counts plays by clip name.
SoundBase::Clip Clip(const std::string& name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    return clip;
}

class AnimationManagerTest : public gameworld::GameWorld {
protected:
    void Play() {
        Open(gameworld::Level(1, 3, gameworld::RoundBoard(3, gameworld::kBlue)));
        LevelEditorBase::THIS->FailedCost = kCost;
        LevelEditorBase::THIS->ExtraFailedMoves = kExtraMoves;
        // A failed ASSERT in a helper returns from the helper only, so the calling test still runs
        // on.
        ASSERT_TRUE(world.RunUntil([this] { return Status() == GameState::Playing; }, 600));
    }
    MenuManager& Menus() { return *MenuManager::Instance(); }
    // The component is dereferenced unchecked, so the window passed in must carry an
    // AnimationManager.
    AnimationManager& Manager(const MenuManager::Window& window) {
        return *window->GetComponent<AnimationManager>();
    }
    /// Out of moves with the continue banner up (the scene shows it itself).
    void ContinueBannerWith(int gems) {
        Play();
        InitScript::Instance()->SetGems(gems);
        // Starting from zero, the limit read after a purchase is exactly the number of moves
        // added.
        LevelData::SetLimitAmount(0);
        GameEvent::Instance()->SetGameStatus(GameState::PreFailed);
        Menus().PreFailedBanner->SetActive(true);
    }
};

// The boundary case: 10 gems against a price of 10 are enough, leaving 0 gems and 0 + 5 moves.
TEST_F(AnimationManagerTest, ContinueBannerPaysForMovesWithExactlyTheCost) {
    ContinueBannerWith(kCost);
    Manager(Menus().PreFailedBanner).Play();
    EXPECT_EQ(InitScript::Gems, 0);
    EXPECT_EQ(LevelData::LimitAmount(), kExtraMoves);
    EXPECT_EQ(Status(), GameState::WaitAfterClose);
    EXPECT_FALSE(MenuManager::IsShown(Menus().PreFailedBanner));
    EXPECT_FALSE(MenuManager::IsShown(Menus().NotEnoughCoins));
}

// With 9 gems against a price of 10 nothing is taken, and the banner stays shown along with the
// second window.
TEST_F(AnimationManagerTest, ContinueBannerOneGemShortOpensNotEnoughGemsOnly) {
    ContinueBannerWith(kCost - 1);
    Manager(Menus().PreFailedBanner).Play();
    EXPECT_EQ(InitScript::Gems, kCost - 1);
    EXPECT_EQ(LevelData::LimitAmount(), 0);
    EXPECT_EQ(Status(), GameState::PreFailed);
    EXPECT_TRUE(MenuManager::IsShown(Menus().PreFailedBanner));
    EXPECT_TRUE(MenuManager::IsShown(Menus().NotEnoughCoins));
}

TEST_F(AnimationManagerTest, ClosingTheContinueBannerEndsTheLevel) {
    ContinueBannerWith(kCost);
    Manager(Menus().PreFailedBanner).CloseMenu();
    EXPECT_EQ(Status(), GameState::GameOver);
    // No frame runs after CloseMenu, so the failed window has to open within that call.
    EXPECT_TRUE(MenuManager::IsShown(Menus().MenuFailed));
    EXPECT_EQ(InitScript::Gems, kCost);
}

// Takes no payment, as it works with 0 gems, and adds its own 12 moves instead of the 5 set in
// ExtraFailedMoves.
TEST_F(AnimationManagerTest, GoOnFailedAddsTwelveMovesAndPlaysOn) {
    ContinueBannerWith(0);
    Manager(Menus().PreFailedBanner).GoOnFailed();
    EXPECT_EQ(LevelData::LimitAmount(), 12);
    EXPECT_EQ(Status(), GameState::WaitAfterClose);
    EXPECT_FALSE(MenuManager::IsShown(Menus().PreFailedBanner));
}

// The Pause status decides the outcome here. Play resumes through WaitAfterClose, not by going
// straight to Playing.
TEST_F(AnimationManagerTest, ClosingAnyWindowWhilePausedResumes) {
    Play();
    GameEvent::Instance()->SetGameStatus(GameState::Pause);
    Menus().NotEnoughCoins->SetActive(true);
    Manager(Menus().NotEnoughCoins).CloseMenu();
    EXPECT_EQ(Status(), GameState::WaitAfterClose);
    EXPECT_TRUE(log.Has("Closing window: Not enough coins"));
}

TEST_F(AnimationManagerTest, GoingToTheMapClearsTheBoostsAndShowsLoading) {
    Play();
    BoostVariables::AimBoost = true;
    BoostVariables::ExtraSwitchBallsBoost = true;
    Menus().MenuFailed->SetActive(true);
    Manager(Menus().MenuFailed).GoToMap();
    EXPECT_FALSE(BoostVariables::AimBoost);
    EXPECT_FALSE(BoostVariables::ExtraSwitchBallsBoost);
    EXPECT_TRUE(MenuManager::IsShown(Menus().Loading));
    // The map becomes the active scene in this frame, so the Loading window is checked before it.
    world.Frame();
    EXPECT_EQ(world.ActiveSceneName(), "map");
}

TEST_F(AnimationManagerTest, OpeningSoundDependsOnTheWindow) {
    Play();
    SoundBase& sound = *SoundBase::Instance();
    sound.failSound = Clip("fail");
    sound.shopEnter = Clip("shop");
    sound.swish = {Clip("swish-in"), Clip("swish-out")};
    // Member pointers let the table name a window without holding it; each is looked up in the
    // current MenuManager when its case runs.
    const std::pair<MenuManager::Window MenuManager::*, const char*> cases[] = {
        {&MenuManager::MenuFailed, "fail"},
        {&MenuManager::MenuBoostShop, "shop"},
        {&MenuManager::MenuPause, "swish-in"},
    };
    for (const auto& [window, clip] : cases) {
        // Compares with the count just before opening, so earlier plays of the same clip do not
        // matter.
        int before = world.audio().recording()->Count(clip);
        (Menus().*window)->SetActive(true);
        EXPECT_EQ(world.audio().recording()->Count(clip), before + 1) << clip;
        EXPECT_TRUE(log.Has("Enabling window: " + (Menus().*window)->name()));
    }
}

} // namespace
