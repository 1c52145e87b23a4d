// Boosts bought during a level, through the HUD's buttons and the boost window, clicked as a
// player clicks them.

#include "shooting/ShotFixture.h"
#include "ui/Pointer.h"

#include <functional>
#include <set>
#include <string>

#include "app/BoostWindows.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiImage.h"
#include "platform/UiRectTransform.h"
#include "platform/UiText.h"
#include "progress/InitScript.h"
#include "rules/BoostVariables.h"
#include "shooting/ColorManager.h"
#include "ui/BoostShop.h"
#include "ui/ButtonMy.h"
#include "ui/MenuManager.h"
#include "ui/PurchasedMenu.h"

using namespace gameworld;

namespace {

// These names are the HUD objects under "Boosts/" that Button() looks up. Types other than the two
// listed fall to the aim button, so a newly added boost needs its own case here, or the tests
// would click the wrong button.
const char* ButtonName(BoostType type) {
    switch (type) {
    case BoostType::ExtraSwitchBallsBoost:
        return "BoostSwitch";
    case BoostType::ColorBallBoost:
        return "BoostRainbow";
    default:
        return "BoostAim";
    }
}

// The enum's numeric value is the index into kBoostPrices, so the order of the prices must follow
// the order of BoostType.
int Price(BoostType type) {
    return kBoostPrices[static_cast<size_t>(type)];
}

// A blue pair on the left, a green pair on the right, and a caged cub that keeps the level going.
const std::string kTwoPairs = "1 1 0 0 0 7 0 0 0 2 2\n";

// Adds the player's side of a purchase to ShotWorld: the HUD buttons, the boost window and the
// confirmation are found by path and clicked, so the tests go through the real windows instead of
// setting boost flags. Objects are looked up again on each call, which keeps the helpers usable
// after a test opens the level a second time.
class BoostInPlayTest : public ShotWorld {
protected:
    // Gems are set after the level has opened, so the balance a test names replaces whatever the
    // level started with.
    void Start(int gems, const std::string& board = kTwoPairs, int moves = 30) {
        Play(Level(2, 1, board, moves));
        InitScript::Instance()->SetGems(gems);
    }
    MenuManager& Menus() { return *MenuManager::Instance(); }
    // A missing path is recorded as a failure and the root is returned in place of the object, so
    // the test runs on without a null dereference. Later failures in the same test may then be
    // mere consequences of the first.
    engine::GameObject& Find(engine::GameObject& root, const std::string& path) {
        engine::Transform* found = root.transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? found->gameObject() : root;
    }
    engine::GameObject& Button(BoostType type) {
        return Find(*world.Find("HudCanvas"), std::string("Boosts/") + ButtonName(type));
    }
    engine::GameObject& Shop() { return *Menus().MenuBoostShop; }
    engine::GameObject& Confirmation() { return *Menus().MenuPurchased; }
    static std::string Text(engine::GameObject& object) {
        return object.GetComponent<engine::UiText>()->text;
    }
    void Click(engine::GameObject& control) { pointer::Click(world, control); }
    /// Opens the boost window from the HUD button, buys, and closes the confirmation.
    void Buy(BoostType type) {
        Click(Button(type));
        Click(Find(Shop(), "Panel/Buy"));
        // A failed ASSERT leaves only Buy, not the test that called it. The caller goes on with
        // the confirmation unopened, so look for this failure first when several are reported.
        ASSERT_TRUE(MenuManager::IsShown(Menus().MenuPurchased));
        Click(Find(Confirmation(), "Panel/Ok"));
    }
    /// Two shots into the empty places of kTwoPairs: no group forms, and two moves are gone.
    void ShootIntoEmptyPlaces() {
        // Columns 3 and 7 are empty and so are the places beside them in the row: the pairs sit at
        // 0, 1 and 9, 10 and the cub at 5.
        for (int col : {3, 7}) {
            engine::Vector3 at = Cell(0, col).transform().position();
            Shoot({at.x, at.y});
            // First the shot must finish, then the next bubble must be ready, or the second shot
            // would be fired too early. Neither result is checked, because after the last move no
            // new bubble need arrive; the second wait then simply runs to its limit.
            world.RunUntil([this] { return Status() != GameState::BlockedGame; }, 300);
            world.RunUntil([this] { return Loaded() && Loaded()->newBall; }, 120);
        }
    }
    engine::GameObject& HudGems() { return Find(*world.Find("HudCanvas"), "Boosts/GemBalance/Gems"); }
};

TEST_F(BoostInPlayTest, EachBoostChargesTheShownPriceAndConfirmsWithItsOwnPictureAndLine) {
    for (BoostType type :
         {BoostType::ColorBallBoost, BoostType::AimBoost, BoostType::ExtraSwitchBallsBoost}) {
        SCOPED_TRACE(ButtonName(type));
        // Boost flags are static and outlive a level, so the purchase of the previous round must
        // be cleared before the next one starts.
        BoostVariables::ResetBoosts();
        Start(50);
        engine::GameObject& button = Button(type);
        // The price is read from the button, not from kBoostPrices, so the test holds the game to
        // what the player was shown. If the button says 12, the window must say 12 and 38 of the
        // 50 gems must remain.
        std::string shownPrice = Text(Find(button, "Price/Text"));
        Click(button);
        ASSERT_TRUE(MenuManager::IsShown(Menus().MenuBoostShop));
        EXPECT_EQ(Text(Find(Shop(), "Panel/Price")), shownPrice) << "the button and the window ask the same";
        // Kept before buying, because the purchase closes this window and the confirmation must
        // repeat the same line.
        std::string line = Text(Find(Shop(), "Panel/Description"));
        Click(Find(Shop(), "Panel/Buy"));
        EXPECT_EQ(InitScript::Gems, 50 - std::stoi(shownPrice));
        // The stored balance must already match the one in memory, with no further step to save
        // it.
        EXPECT_EQ(world.store().GetInt("Gems"), InitScript::Gems);
        EXPECT_FALSE(MenuManager::IsShown(Menus().MenuBoostShop));
        ASSERT_TRUE(MenuManager::IsShown(Menus().MenuPurchased));
        auto& confirmation = *Confirmation().GetComponent<PurchasedMenu>();
        // Sprites are compared by pointer, so the confirmation has to use the very sprite of the
        // button's icon, not one that looks alike.
        EXPECT_EQ(confirmation.icon->sprite, Find(button, "Icon").GetComponent<engine::UiImage>()->sprite);
        EXPECT_EQ(confirmation.text->text, line);
        EXPECT_TRUE(Find(button, "Check").activeSelf());
        Click(Find(Confirmation(), "Panel/Ok"));
        EXPECT_FALSE(MenuManager::IsShown(Menus().MenuPurchased));
        EXPECT_EQ(Status(), GameState::Playing);
    }
}

TEST_F(BoostInPlayTest, TheBoostsChangeTheLauncherAtOnce) {
    Start(50);
    // The reference is taken before any purchase, so the last check can compare addresses and
    // notice if a boost put another bubble into the launcher.
    Ball& loaded = *Loaded();
    Buy(BoostType::AimBoost);
    EXPECT_TRUE(BoostVariables::AimBoost);
    ASSERT_TRUE(Slot("boxCatapult").aim_boost_effect->activeSelf()) << "the aim glow";
    // An active glow object without a sprite would draw nothing, so being active is not enough.
    EXPECT_NE(Slot("boxCatapult").aim_boost_effect->GetComponent<engine::SpriteRenderer>()->sprite, nullptr);
    Buy(BoostType::ExtraSwitchBallsBoost);
    // The new slot is not expected to fill within the purchase itself; these frames give its
    // bubble time to arrive.
    world.RunFrames(30);
    ASSERT_NE(Slot("boxFirst").Busy(), nullptr) << "the third slot fills";
    EXPECT_TRUE(Find(*world.Find("boxFirst"), "Stand").activeSelf());
    EXPECT_EQ(Loaded(), &loaded) << "the loaded bubble stays";
}

TEST_F(BoostInPlayTest, ARainbowBubbleBoughtInPlayLooksApartAndPopsAPairOfAnyColour) {
    Start(50);
    Ball& loaded = *Loaded();
    // The ordinary sprite is kept so the change of look can be proved, and not only that the
    // rainbow sprite is set.
    std::shared_ptr<const engine::Sprite> plainLook = loaded.renderer()->sprite;
    Buy(BoostType::ColorBallBoost);
    ASSERT_TRUE(loaded.colorBoost);
    EXPECT_NE(loaded.renderer()->sprite, plainLook);
    EXPECT_EQ(loaded.renderer()->sprite, loaded.boosts.front());
    EXPECT_FLOAT_EQ(loaded.transform().localScale().x, 0.5f);
    EXPECT_NE(loaded.gameObject().GetComponentInChildren<engine::ParticleSystem>(), nullptr)
        << "its sparkles";
    // The transform is scaled to 0.5, so the collider's own radius must make up for it. If no
    // parent scales the bubble, a radius of 0.6 gives 0.5 x 0.6 = 0.3 in the world.
    EXPECT_NEAR(loaded.transform().lossyScale().x * loaded.circleCollider()->radius(), 0.3f, 1e-4f)
        << "it meets the board like any bubble";

    // Aim at the pair whose colour the rainbow bubble was not.
    bool blue = loaded.itemKind()->color == ItemColor::BLUE;
    // A blue bubble is sent to the green pair at columns 9 and 10, one of another colour to the
    // blue pair at 0 and 1. The colours therefore never match by themselves, and only the boost
    // can make the pair pop.
    int col = blue ? 9 : 0;
    // The references are taken before the shot because the bubbles may be gone afterwards. An
    // empty Ref counts as popped below, and so does a bubble whose destruction has begun.
    std::vector<engine::Ref<Ball>> pair = {Cell(0, col).Busy(), Cell(0, blue ? 10 : 1).Busy()};
    engine::Vector3 at = Cell(0, col).transform().position();
    Shoot({at.x, at.y});
    world.RunFrames(120);
    EXPECT_TRUE(!pair[0] || pair[0]->destroyStarted);
    EXPECT_TRUE(!pair[1] || pair[1]->destroyStarted);
    EXPECT_FALSE(Find(Button(BoostType::ColorBallBoost), "Check").activeSelf()) << "gone with the shot";
    // The popup test in this file expects 20, 30 and 40 points for a group of three, so two popped
    // bubbles alone reach 20 + 30 = 50.
    EXPECT_GE(mainscript::Score(), 50);
}

// One reason for a HUD button to refuse. The arrange step runs on a freshly started level and
// brings about the moment at which the button of the given type is then pressed.
struct RefusalCase {
    const char* what;
    BoostType type;
    std::function<void()> arrange;
};

TEST_F(BoostInPlayTest, AButtonPressedAtTheWrongMomentOpensNothingAndTakesNoGems) {
    const RefusalCase cases[] = {
        {"aim while a shot flies", BoostType::AimBoost,
         [this] {
             engine::Vector3 at = Cell(0, 5).transform().position();
             Shoot({at.x, at.y});
             // The click that follows only tests the refusal while the shot still holds the game
             // blocked, so that state is confirmed first.
             ASSERT_EQ(Status(), GameState::BlockedGame);
         }},
        {"rainbow on a power-up bubble", BoostType::ColorBallBoost,
         [this] { Controller().SetPower(Powerups::FIRE); }},
        {"aim already in force", BoostType::AimBoost, [this] { Buy(BoostType::AimBoost); }},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        BoostVariables::ResetBoosts();
        Start(50);
        c.arrange();
        // Read after arrange, because the case with the aim already in force spends gems on its
        // own purchase; comparing with the starting 50 would fail there.
        int gems = InitScript::Gems;
        Click(Button(c.type));
        EXPECT_FALSE(MenuManager::IsShown(Menus().MenuBoostShop));
        EXPECT_EQ(InitScript::Gems, gems);
    }
}

TEST_F(BoostInPlayTest, NotEnoughGemsOpensItsWindowOverTheBoostWindowAndBuysNothing) {
    // One gem short is the largest balance that must still be refused, so this also catches a
    // comparison that is off by one.
    Start(Price(BoostType::ColorBallBoost) - 1);
    Ball& loaded = *Loaded();
    Click(Button(BoostType::ColorBallBoost));
    Click(Find(Shop(), "Panel/Buy"));
    EXPECT_TRUE(MenuManager::IsShown(Menus().NotEnoughCoins));
    EXPECT_TRUE(MenuManager::IsShown(Menus().MenuBoostShop));
    EXPECT_FALSE(MenuManager::IsShown(Menus().MenuPurchased));
    EXPECT_EQ(InitScript::Gems, Price(BoostType::ColorBallBoost) - 1);
    EXPECT_FALSE(loaded.colorBoost);
    EXPECT_FALSE(Find(Button(BoostType::ColorBallBoost), "Check").activeSelf());
    Click(Find(*Menus().NotEnoughCoins, "Panel/Ok"));
    EXPECT_TRUE(MenuManager::IsShown(Menus().MenuBoostShop)) << "back to the offer";
}

TEST_F(BoostInPlayTest, TheGemBalanceFollowsSpendingAndTheWinReward) {
    // Red rows with a red cub: one red shot frees the cub and scores enough for a gem.
    Play(Level(2, 2, "3 3 3 3 3 3 3 3 3 3 7\n3 3 3 0 0 0 0 0 0 0 0\n"));
    InitScript::Instance()->SetGems(30);
    world.Frame();
    EXPECT_EQ(Text(HudGems()), "30");
    Buy(BoostType::AimBoost);
    EXPECT_EQ(Text(HudGems()), std::to_string(30 - Price(BoostType::AimBoost)));
    // Taken after the purchase and before the shot, so the difference at the end is the win reward
    // alone.
    int before = InitScript::Gems;
    // This place is empty and lies under the red row. A red bubble landing here joins the ten reds
    // above it, and through them the three at the left of its own row.
    engine::Vector3 at = Cell(1, 4).transform().position();
    Shoot({at.x, at.y});
    ASSERT_TRUE(world.RunUntil([this] { return Status() == GameState::WinMenu; }, 60 * 60));
    world.Frame();
    // A positive reward is required first. With a reward of 0 the two balance checks below would
    // pass without showing that anything was paid.
    ASSERT_GT(mainscript::reward, 0) << mainscript::Score() << " moves " << LevelData::LimitAmount();
    EXPECT_EQ(InitScript::Gems, before + mainscript::reward);
    EXPECT_EQ(Text(HudGems()), std::to_string(InitScript::Gems));
}

TEST_F(BoostInPlayTest, ScorePopupsShowThePointsOfEveryPoppedBubble) {
    // Only red on the board: the loaded bubble is red and makes a group of three with the pair.
    Start(0, "3 3 0 0 0 7 0 0 0 3 3\n");
    LevelEditorBase::THIS->showPopupScores = true;
    engine::GameObject& popups = *world.Find("CanvasScore");
    engine::Vector3 at = Cell(0, 0).transform().position();
    Shoot({at.x, at.y});
    ASSERT_TRUE(world.RunUntil([&] { return popups.transform().childCount() >= 3; }, 120));
    // A multiset ignores the order in which the popups were made but still counts repeats, so 20,
    // 20, 30 would not pass for 20, 30, 40.
    std::multiset<std::string> shown;
    for (engine::Transform* popup : popups.transform().children())
        shown.insert(popup->gameObject().GetComponentInChildren<engine::UiText>()->text);
    EXPECT_EQ(shown, (std::multiset<std::string>{"20", "30", "40"}));
    // The score must equal the sum of what the popups showed: 20 + 30 + 40 = 90.
    EXPECT_EQ(mainscript::Score(), 90);
    world.RunFrames(70);
    EXPECT_EQ(popups.transform().childCount(), 0) << "each lasts a second";
}

TEST_F(BoostInPlayTest, BoostsBoughtInPlayEndWithTheLevel) {
    // Two moves are exactly what ShootIntoEmptyPlaces uses up, so its second shot ends the level
    // and brings the offer of more moves.
    Start(50, kTwoPairs, 2);
    Buy(BoostType::AimBoost);
    Buy(BoostType::ExtraSwitchBallsBoost);
    ShootIntoEmptyPlaces();
    ASSERT_TRUE(world.RunUntil([this] { return MenuManager::IsShown(Menus().MenuBoostShop); }, 600));
    // Turning the offer down is what makes the loss final; the boosts are checked only after that.
    Click(Find(Shop(), "Panel/Close"));
    ASSERT_EQ(Status(), GameState::GameOver);
    EXPECT_FALSE(BoostVariables::AimBoost);
    EXPECT_FALSE(BoostVariables::ExtraSwitchBallsBoost);

    Click(Find(*Menus().MenuFailed, "Panel/Retry"));
    ASSERT_TRUE(world.RunUntil([this] { return Loaded() && Loaded()->newBall; }, 900));
    // The same wait in which a bought switch boost fills the third slot. If the boost had survived
    // the retry, the slot would have had its time to fill before it is checked.
    world.RunFrames(30);
    EXPECT_FALSE(Find(Button(BoostType::AimBoost), "Check").activeSelf());
    EXPECT_FALSE(Find(Button(BoostType::ExtraSwitchBallsBoost), "Check").activeSelf());
    EXPECT_EQ(Slot("boxFirst").Busy(), nullptr);
}

TEST_F(BoostInPlayTest, ARainbowBubbleSwappedBackKeepsItsLookWhenItsColourHasLeftTheBoard) {
    Start(50, "1 1 0 0 0 7 0 0 0 0 0\n");
    // Both waiting bubbles blue, so that the shot below takes the last blue off the board.
    Loaded()->GetComponent<ColorManager>()->SetColor(ItemColor::BLUE);
    Slot("boxSecond").Busy()->GetComponent<ColorManager>()->SetColor(ItemColor::BLUE);
    Ball& rainbow = *Loaded();
    Buy(BoostType::ColorBallBoost);
    Click(Find(*world.Find("HudCanvas"), ButtonMy::kSwapName));
    world.RunFrames(30);
    // The rainbow bubble must now be the waiting one, so that the plain blue one is fired and the
    // rainbow returns to the launcher afterwards.
    ASSERT_EQ(Slot("boxSecond").Busy(), &rainbow);
    engine::Vector3 at = Cell(0, 0).transform().position();
    // The blue bubble joins the pair at columns 0 and 1, and the group of three takes the last
    // blue away. The rainbow bubble then comes back with an underlying colour that the board no
    // longer holds.
    Shoot({at.x, at.y});
    ASSERT_TRUE(world.RunUntil([&] { return Loaded() == &rainbow && rainbow.newBall; }, 600));
    EXPECT_TRUE(rainbow.colorBoost);
    EXPECT_EQ(rainbow.renderer()->sprite, rainbow.boosts.front()) << "still looks like a rainbow";
}

TEST_F(BoostInPlayTest, TheOfferAfterTheLastMoveChargesItsCostForItsMovesAndConfirmsNothing) {
    const int cost = 10, moves = 5;
    // The balance equals the cost, so the purchase must succeed with exactly enough gems and leave
    // 0.
    Start(cost, kTwoPairs, 2);
    LevelEditorBase::THIS->FailedCost = cost;
    LevelEditorBase::THIS->ExtraFailedMoves = moves;
    ShootIntoEmptyPlaces();
    ASSERT_TRUE(world.RunUntil([this] { return MenuManager::IsShown(Menus().MenuBoostShop); }, 600));
    world.Frame();
    EXPECT_EQ(Text(Find(Shop(), "Panel/Price")), std::to_string(cost));
    EXPECT_TRUE(Find(Shop(), "Panel/IconHolder/ExtraMovesBadge").activeSelf());
    EXPECT_EQ(Text(Find(Shop(), "Panel/IconHolder/ExtraMovesBadge/FailedExtraMoves")),
              "+" + std::to_string(moves));
    EXPECT_EQ(Text(Find(Shop(), "Panel/GemBalance/Gems")), std::to_string(cost));
    Click(Find(Shop(), "Panel/Buy"));
    EXPECT_EQ(InitScript::Gems, 0);
    // Both moves were spent, so the limit stood at 0 and the purchase brings it to 0 + 5.
    EXPECT_EQ(LevelData::LimitAmount(), moves);
    EXPECT_FALSE(MenuManager::IsShown(Menus().MenuBoostShop));
    EXPECT_FALSE(MenuManager::IsShown(Menus().MenuPurchased)) << "moves need no confirmation";
    EXPECT_EQ(Status(), GameState::WaitAfterClose);
    ASSERT_TRUE(world.RunUntil([this] { return Status() == GameState::Playing; }, 90))
        << "play goes on a second later";

    // The same window offering a boost hides the moves badge again.
    Click(Button(BoostType::AimBoost));
    // The offer and the boosts share one window object, so whatever the offer switched on has to
    // be switched off when a boost is shown.
    EXPECT_FALSE(Find(Shop(), "Panel/IconHolder/ExtraMovesBadge").activeSelf());
}

} // namespace

namespace {

// The boost window and the confirmation close by their button or the back key alike; one press
// closes only the window in front, and play goes on where it was, unpaused.
class BoostWindowCloseTest : public BoostInPlayTest, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter picks the way of closing: true taps the back key, which closes whatever is in
    // front and ignores the button path; false clicks that button.
    void Close(engine::GameObject& window, const char* button) {
        if (GetParam()) {
            world.input().TapKey(engine::KeyCode::Escape);
            world.RunFrames(2);
        } else {
            Click(Find(window, button));
        }
    }
};

TEST_P(BoostWindowCloseTest, TheWindowsCloseOneAtATimeAndPlayGoesOn) {
    Start(50);
    Click(Button(BoostType::AimBoost));
    ASSERT_TRUE(MenuManager::IsShown(Menus().MenuBoostShop));
    Close(Shop(), "Panel/Close");
    EXPECT_FALSE(MenuManager::IsShown(Menus().MenuBoostShop));
    EXPECT_EQ(InitScript::Gems, 50) << "closing buys nothing";
    EXPECT_EQ(Status(), GameState::Playing) << "the click that closed the window shot nothing";

    Click(Button(BoostType::AimBoost));
    Click(Find(Shop(), "Panel/Buy"));
    ASSERT_TRUE(MenuManager::IsShown(Menus().MenuPurchased));
    Close(Confirmation(), "Panel/Ok");
    EXPECT_FALSE(MenuManager::IsShown(Menus().MenuPurchased));
    EXPECT_EQ(Status(), GameState::Playing);

    // A back key press can open the pause window with a delay, so the checks wait well beyond the
    // closing itself to catch a late pause.
    world.RunFrames(90);
    EXPECT_EQ(Status(), GameState::Playing);
    EXPECT_FALSE(MenuManager::IsShown(Menus().MenuPause)) << "the back key closed a window, no more";
    EXPECT_FALSE(MenuManager::IsShown(Menus().BeAwareOfQuittingToMenu));
    // A real shot proves that the launcher takes input again, which the Playing state alone would
    // not show.
    Shoot({0, 2});
    EXPECT_EQ(Status(), GameState::BlockedGame) << "the next shot goes";
}

INSTANTIATE_TEST_SUITE_P(ByButtonOrBackKey, BoostWindowCloseTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and each must be unique within the suite.
                             return std::string(info.param ? "BackKey" : "Button");
                         });

} // namespace
