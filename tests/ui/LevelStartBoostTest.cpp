// Boosts bought on the level-start window of the map, clicked as a player clicks them, and
// carried into the level.

#include <gtest/gtest.h>

#include <string>

#include "app/BoostWindows.h"
#include "app/Scenes.h"
#include "board/LevelData.h"
#include "board/Square.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/SettingsStore.h"
#include "platform/UiRectTransform.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "progress/InitScript.h"
#include "progress/LevelsMap.h"
#include "progress/MapLevel.h"
#include "progress/SettingsStoreMapProgressManager.h"
#include "rules/BoostVariables.h"
#include "rules/GameEvent.h"
#include "shooting/Ball.h"
#include "shooting/DrawLine.h"
#include "shooting/LinePoint.h"
#include "ui/MenuManager.h"
#include "ui/Pointer.h"

namespace {

using engine::GameObject;
using engine::Vector2;

// Level 9 has no tutorial; a small board of the shipped catalogue stands in for it.
constexpr int kLevel = 9;
// Three rows of eleven numbers follow the header, matching the width of 11 in SIZE; the height is
// those three rows plus kPlayRows. It is text in the level format, handed to the world's assets
// under the name of level 9.
const std::string kBoard = "MODE 2\nSIZE 11/" + std::to_string(3 + LevelData::kPlayRows) +
                           "\nLIMIT 0/30\nCOLOR LIMIT 3\nSTARS 100/200/300\n"
                           "10 3 3 3 3 3 3 3 3 3 10\n1 1 1 1 1 1 1 1 1 1 0\n2 2 2 2 2 2 2 2 2 2 2\n";

// The value of the type is the index into the price table, so the two must keep the same order.
// Expected balances are worked out from this price; the tests that start with 30 gems need each
// price they pay to fit into that.
int Price(BoostType type) {
    return kBoostPrices[static_cast<size_t>(type)];
}

// Without a GameEvent the state reads as Loading, so a comparison fails cleanly instead of going
// through a null pointer.
GameState Status() {
    return GameEvent::Instance() ? GameEvent::Instance()->GameStatus() : GameState::Loading;
}

// Level data and bought boosts are static and outlive the world of a single test. They are
// therefore reset both before the scenes are registered and after the test, so that a boost bought
// in one test is not in force in the next.
class LevelStartBoostTest : public ::testing::Test {
protected:
    LevelStartBoostTest() {
        LevelData::Reset();
        BoostVariables::ResetBoosts();
        RegisterScenes(world);
    }
    ~LevelStartBoostTest() override {
        BoostVariables::ResetBoosts();
        LevelData::Reset();
    }

    /// The map with level 9 open and `gems` to spend; a tap on its marker opens the window.
    void OpenLevelStart(int gems) {
        // One star on level 8 is what opens level 9. The star and the board text are put in place
        // before the map loads; the gems are set after it, through the InitScript of the loaded
        // map. A failed ASSERT here leaves only this helper, and the calling test goes on.
        world.store().SetInt(SettingsStoreMapProgressManager::GetLevelKey(kLevel - 1), 1);
        world.assets().AddText("Levels/" + std::to_string(kLevel), kBoard);
        world.LoadSceneNow("map");
        world.RunFrames(2);
        InitScript::Instance()->SetGems(gems);
        MapLevel* marker = LevelsMap::Instance()->GetLevel(kLevel);
        ASSERT_NE(marker, nullptr);
        Tap(world.mainCamera()->WorldToScreenPoint(marker->transform().position()).xy());
        ASSERT_TRUE(MenuManager::IsShown(Menus().MenuPlay));
    }
    MenuManager& Menus() { return *MenuManager::Instance(); }
    // A path that leads nowhere is recorded as a failure and the root is returned in its place, so
    // the test carries on without a null reference.
    GameObject& Find(GameObject& root, const std::string& path) {
        engine::Transform* found = root.transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? found->gameObject() : root;
    }
    GameObject& Window(const MenuManager::Window& window) { return *window; }
    // Every type other than AimBoost gets the switch button, so a third boost would need a branch
    // of its own here.
    GameObject& Button(BoostType type) {
        return Find(Window(Menus().MenuPlay),
                    type == BoostType::AimBoost ? "Boosts/BoostAim" : "Boosts/BoostSwitch");
    }
    static std::string Text(GameObject& label) { return label.GetComponent<engine::UiText>()->text; }
    void Tap(Vector2 screen) { pointer::Tap(world, screen); }
    void Click(GameObject& control) { pointer::Click(world, control); }
    // Stops right after the click on Buy and does not check how it went, so it serves purchases
    // that succeed as well as those refused for lack of gems. The level-start window must already
    // be open.
    void Buy(BoostType type) {
        Click(Button(type));
        ASSERT_TRUE(MenuManager::IsShown(Menus().MenuBoostShop));
        Click(Find(Window(Menus().MenuBoostShop), "Panel/Buy"));
    }
    /// Buys, closes the confirmation and presses Play; runs until the first shot may go.
    void BuyAndPlay(BoostType type) {
        // Needs enough gems for the boost, since the confirmation window has to appear. Ok must
        // come before Play, because the confirmation lies over the level-start window.
        Buy(type);
        ASSERT_TRUE(MenuManager::IsShown(Menus().MenuPurchased));
        Click(Find(Window(Menus().MenuPurchased), "Panel/Ok"));
        Click(Find(Window(Menus().MenuPlay), "Panel/Play"));
        ASSERT_EQ(world.ActiveSceneName(), "game");
        // The launcher can be missing or empty while the level is set up, so the pointer is tested
        // before newBall is read.
        ASSERT_TRUE(world.RunUntil([this] { return Loaded() && Loaded()->newBall; }, 900));
        world.RunFrames(30);
    }
    Square& Slot(const char* name) { return *world.Find(name)->GetComponent<Square>(); }
    // Gives null both when the scene has no launcher, as on the map, and when the launcher holds
    // no bubble.
    Ball* Loaded() {
        GameObject* catapult = world.Find("boxCatapult");
        return catapult ? catapult->GetComponent<Square>()->Busy() : nullptr;
    }
    // Turns a point of the board, at depth 0, into the screen position that the mouse input
    // expects.
    Vector2 OnScreen(Vector2 p) { return world.mainCamera()->WorldToScreenPoint({p.x, p.y, 0}).xy(); }
    // Entries of the list may be empty, so a dot counts only when it exists and is active.
    int ShownBentDots() {
        int shown = 0;
        for (const auto& dot : world.Find("DrawLine")->GetComponent<DrawLine>()->pointers2[0])
            shown += dot && dot->gameObject().activeSelf() ? 1 : 0;
        return shown;
    }

    engine::World world;
};

// Aimed low at the right wall, the guide bends up a long way after the wall.
constexpr Vector2 kWallShot{3.8f, -2.4f};

TEST_F(LevelStartBoostTest, AnAimBoostBoughtBeforeTheLevelIsInForceOnTheFirstShot) {
    OpenLevelStart(30);
    BuyAndPlay(BoostType::AimBoost);
    EXPECT_EQ(InitScript::Gems, 30 - Price(BoostType::AimBoost));
    // The balance is held twice, in the static Gems and in the store, and a purchase has to change
    // both.
    EXPECT_EQ(world.store().GetInt("Gems"), InitScript::Gems);
    EXPECT_TRUE(Slot("boxCatapult").aim_boost_effect->activeSelf()) << "the launcher's aim glow";
    EXPECT_TRUE(Find(*world.Find("HudCanvas"), "Boosts/BoostAim/Check").activeSelf());

    world.input().MouseMove(OnScreen(kWallShot));
    world.input().MouseDown(OnScreen(kWallShot));
    // The mouse button is still down during this frame, so the guide can be counted while aiming;
    // letting go below fires the shot.
    world.Frame();
    EXPECT_EQ(ShownBentDots(), 25);
    world.input().MouseUp(OnScreen(kWallShot));
    world.Frame();
    EXPECT_EQ(Status(), GameState::BlockedGame) << "the first shot is on its way";
}

TEST_F(LevelStartBoostTest, AnExtraSlotBoughtBeforeTheLevelFeedsTheQueueFromTheFirstShot) {
    OpenLevelStart(30);
    BuyAndPlay(BoostType::ExtraSwitchBallsBoost);
    EXPECT_EQ(InitScript::Gems, 30 - Price(BoostType::ExtraSwitchBallsBoost));
    // The bubble itself is remembered, not its colour, so the checks below can tell this bubble
    // moving up from another one of the same colour.
    Ball* third = Slot("boxFirst").Busy();
    ASSERT_NE(third, nullptr) << "three bubbles wait before the first shot";
    EXPECT_TRUE(Find(*world.Find("boxFirst"), "Stand").activeSelf());

    // Straight up, above the goal banner that may still be showing.
    world.input().MouseMove(OnScreen({0, 3.5f}));
    world.input().MouseDown(OnScreen({0, 3.5f}));
    world.Frame();
    world.input().MouseUp(OnScreen({0, 3.5f}));
    world.Frame();
    // This wait must succeed before the next one makes sense: a new bubble can enter boxFirst only
    // after the third has left it.
    ASSERT_TRUE(world.RunUntil([&] { return Slot("boxSecond").Busy() == third; }, 300))
        << "the third slot moved up";
    EXPECT_TRUE(
        world.RunUntil([&] { return Slot("boxFirst").Busy() && Slot("boxFirst").Busy() != third; }, 300))
        << "and took a new bubble";
}

TEST_F(LevelStartBoostTest, WithoutEnoughGemsTheWindowSaysSoAndNothingIsBought) {
    // One gem short is the closest balance that must still be refused; with a price of 10, for
    // example, that would be 9.
    OpenLevelStart(Price(BoostType::AimBoost) - 1);
    Buy(BoostType::AimBoost);
    EXPECT_TRUE(MenuManager::IsShown(Menus().NotEnoughCoins));
    EXPECT_TRUE(MenuManager::IsShown(Menus().MenuBoostShop)) << "the boost window stays under it";
    EXPECT_FALSE(MenuManager::IsShown(Menus().MenuPurchased));
    EXPECT_EQ(InitScript::Gems, Price(BoostType::AimBoost) - 1);
    EXPECT_FALSE(BoostVariables::AimBoost);
    EXPECT_FALSE(Find(Button(BoostType::AimBoost), "Check").activeSelf());

    // The windows are closed from the front to the back, as the message lies over the boost
    // window.
    Click(Find(Window(Menus().NotEnoughCoins), "Panel/Ok"));
    Click(Find(Window(Menus().MenuBoostShop), "Panel/Close"));
    EXPECT_FALSE(MenuManager::IsShown(Menus().MenuBoostShop));
    EXPECT_TRUE(MenuManager::IsShown(Menus().MenuPlay)) << "back on the level-start window";
    EXPECT_EQ(Status(), GameState::PlayMenu);
}

TEST_F(LevelStartBoostTest, ABoostInForceCannotBeBoughtAgain) {
    OpenLevelStart(30);
    Buy(BoostType::AimBoost);
    // The confirmation has to go first, or the second click on the button would not reach the
    // level-start window.
    Click(Find(Window(Menus().MenuPurchased), "Panel/Ok"));
    ASSERT_TRUE(Find(Button(BoostType::AimBoost), "Check").activeSelf());
    Click(Button(BoostType::AimBoost));
    EXPECT_FALSE(MenuManager::IsShown(Menus().MenuBoostShop));
    // The price is taken off once, so the second click cost nothing.
    EXPECT_EQ(InitScript::Gems, 30 - Price(BoostType::AimBoost));
}

TEST_F(LevelStartBoostTest, TheMapsGemBalancesFollowEveryPurchase) {
    OpenLevelStart(30);
    // Both labels are looked up once and read again after the purchase, which shows that the same
    // labels are updated while they stay on screen.
    GameObject& corner = Find(*world.Find("GemsCanvas"), "GemBalance/Gems");
    GameObject& tray = Find(Window(Menus().MenuPlay), "Boosts/GemBalance/Gems");
    EXPECT_EQ(Text(corner), "30");
    EXPECT_EQ(Text(tray), "30");
    Buy(BoostType::ExtraSwitchBallsBoost);
    world.Frame();
    std::string left = std::to_string(30 - Price(BoostType::ExtraSwitchBallsBoost));
    EXPECT_EQ(Text(corner), left);
    EXPECT_EQ(Text(tray), left);
    Click(Find(Window(Menus().MenuPurchased), "Panel/Ok"));
    // The other boost is used because the one just bought is in force and its button no longer
    // opens the boost window.
    Click(Button(BoostType::AimBoost));
    EXPECT_EQ(Text(Find(Window(Menus().MenuBoostShop), "Panel/GemBalance/Gems")), left)
        << "the boost window shows what is left to spend";
}

} // namespace
