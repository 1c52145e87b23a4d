// A shot's result belongs to that shot: played through the real game scene with the scripted
// pointer, under the rules checker.

#include "shooting/ShotFixture.h"

#include <set>

#include <nlohmann/json.hpp>

#include "board/Layers.h"
#include "platform/UiButton.h"
#include "platform/UiRectTransform.h"
#include "progress/InitScript.h"
#include "shooting/ColorManager.h"
#include "ui/Boost.h"
#include "ui/MenuManager.h"

using namespace gameworld;

namespace {

constexpr int kGrow = kCatalogueSize;

class ShotResolutionTest : public ShotWorld {
protected:
    ShotResolutionTest() {
        nlohmann::json catalogue = nlohmann::json::parse(kCatalogue);
        catalogue["items"].push_back(
            {{"sprite", "powerup_grow"}, {"color", "GREEN"}, {"itemType", "Extra"}, {"powerUp", "GROW"}});
        auto error = LevelEditorBase::THIS->LoadFromJson(catalogue.dump());
        EXPECT_FALSE(error) << *error;
    }

    /// A tap on a user-interface control, down in one frame and up in the next.
    void TapObject(engine::GameObject& control) {
        engine::Vector2 point = control.GetComponent<engine::UiRectTransform>()->ScreenRect().center();
        world.input().MouseMove(point);
        world.input().MouseDown(point);
        world.Frame();
        world.input().MouseUp(point);
        world.Frame();
    }
    void Tap(const std::string& path) {
        engine::Transform* control = world.Find("CanvasMenu")->transform().Find(path);
        ASSERT_NE(control, nullptr) << path;
        TapObject(control->gameObject());
    }
    int Count(const std::string& name) {
        int found = 0;
        for (engine::GameObject* object : world.AllObjects())
            if (object->name() == name && !object->destroying()) ++found;
        return found;
    }
};

// The first shot sets off a grow bubble: its column clears long after play reopened, and that late
// result runs the falling check once more. The second shot, the last move, frees the cub while
// that check ends: it must win, not run out of moves in mid-air.
TEST_F(ShotResolutionTest, ALateResultOfAPowerUpShotLeavesTheNextShotAlone) {
    std::string board =
        Rows(6, kBlue) + "1 1 1 1 1 " + std::to_string(kGrow) + " 1 1 1 1 1\n" + "3 3 7 0 0 0 0 0 0 0 0\n";
    Play(Level(2, 8, board, 2));
    ShootColour(ItemColor::GREEN, CellPoint(6, 5));
    ASSERT_TRUE(world.RunUntil([this] { return Count("Particles/Leaf") > 0; }, 300)) << "the grow goes off";
    ASSERT_TRUE(world.RunUntil([this] { return Count("Particles/Leaf") == 0; }, 600));
    // The grow's late falling check now runs; the next shot flies while it ends.
    world.RunFrames(12);
    ASSERT_TRUE(Ready()) << ToString(Status());
    ShootColour(ItemColor::RED, CellPoint(7, 1));
    ASSERT_TRUE(world.RunUntil(
        [this] { return Status() == GameState::WinProccess || Status() == GameState::PreFailed; }, 900));
    EXPECT_EQ(Status(), GameState::WinProccess) << "the last shot freed the last cub";
}

// Play opens while the pre-tutorial still shows; a shot released then keeps its hold when the
// pre-tutorial's request to play comes, and its own result hands play back.
TEST_F(ShotResolutionTest, AShotReleasedBeforeThePreTutorialEndsKeepsItsHold) {
    Open(Level(2, 3, Rows(2, kBlue) + "7 0 0 0 0 3 3 0 0 0 0\n", 10), 1);
    auto preTutorialShown = [this] {
        return world.Find("Canvas")->transform().Find("PreTutorial")->gameObject().activeSelf();
    };
    ASSERT_TRUE(world.RunUntil(preTutorialShown, 600)) << ToString(Status());
    // Late in its second, so that it ends while the shot flies.
    world.RunFrames(45);
    ASSERT_TRUE(preTutorialShown() && Ready());
    ShootColour(ItemColor::GREEN, CellPoint(2, 5));
    ASSERT_EQ(Status(), GameState::BlockedGame);
    ASSERT_TRUE(world.RunUntil([&] { return !preTutorialShown(); }, 300));
    EXPECT_TRUE(MenuManager::IsShown(MenuManager::Instance()->MenuTutorial)) << "the tutorial still opens";
    EXPECT_TRUE(world.RunUntil([this] { return Ready(); }, 600)) << "and the shot's result hands play back";
}

// A shot released early under the pre-tutorial wins the level before it hides: its request to play
// comes in the middle of the win, which goes on, and no tutorial opens over it.
TEST_F(ShotResolutionTest, ThePreTutorialEndingDuringAWinLeavesTheWinAlone) {
    // Red rows low on the board, close to the launcher: the shot wins in well under a second.
    Open(Level(2, 10, Rows(8, kBlue) + Rows(1, kRed) + "3 3 3 3 3 3 3 3 3 3 7\n", 10), 1);
    auto preTutorialShown = [this] {
        return world.Find("Canvas")->transform().Find("PreTutorial")->gameObject().activeSelf();
    };
    ASSERT_TRUE(world.RunUntil([&] { return preTutorialShown() && Ready(); }, 600)) << ToString(Status());
    ShootColour(ItemColor::RED, CellPoint(9, 5));
    ASSERT_TRUE(world.RunUntil([this] { return Status() == GameState::WinProccess; }, 600));
    ASSERT_TRUE(preTutorialShown()) << "the fixture must win before the pre-tutorial hides";
    log.Clear();
    ASSERT_TRUE(world.RunUntil([&] { return !preTutorialShown(); }, 300));
    world.RunFrames(30);
    EXPECT_FALSE(log.Has("GameState: Playing"));
    EXPECT_FALSE(MenuManager::IsShown(MenuManager::Instance()->MenuTutorial));
    EXPECT_TRUE(world.RunUntil([this] { return Status() == GameState::WinMenu; }, 3000));
}

// However the last move came about, the launcher loads it.
TEST_F(ShotResolutionTest, TheLastMoveIsLoadedFromTheLevelFileAndFromAPurchase) {
    // A level of one move.
    Play(Level(2, 3, Rows(2, kBlue) + "7 0 0 0 0 0 0 0 0 0 0\n", 1));
    EXPECT_TRUE(world.RunUntil([this] { return Ready(); }, 120)) << "the one move is loaded";
    // Missed: the offer of extra moves, bought for one more.
    LevelEditorBase::THIS->ExtraFailedMoves = 1;
    LevelEditorBase::THIS->FailedCost = 5;
    ShootColour(ItemColor::GREEN, CellPoint(2, 5));
    ASSERT_TRUE(world.RunUntil([this] { return Status() == GameState::PreFailed; }, 600));
    ASSERT_GE(InitScript::Gems, 5);
    world.RunFrames(30);
    Tap("BoostShop/Panel/Buy");
    EXPECT_EQ(LevelData::LimitAmount(), 1);
    EXPECT_TRUE(world.RunUntil([this] { return Ready(); }, 180)) << "the bought move is loaded";
}

// A triple shot spends one move, and its two side bubbles settle in their cells like the main one
// (switched off, on the board's layer) before their blasts go off.
TEST_F(ShotResolutionTest, ATripleShotSettlesAllThreeBubbles) {
    Play(Level(2, 3, Rows(2, kBlue) + "0 0 0 0 0 0 0 0 0 0 7\n", 10));
    ASSERT_TRUE(world.RunUntil([this] { return Ready(); }, 600));
    float moves = LevelData::LimitAmount();
    Controller().SetPower(Powerups::TRIPLE);
    Shoot(CellPoint(2, 3));
    std::set<const Ball*> settled;
    for (int frame = 0; frame < 120; ++frame) {
        for (Ball* ball : world.FindObjectsOfType<Ball>())
            if (ball->launched && ball->square && !ball->setTarget && !ball->findMesh && !ball->stopedBall)
                ADD_FAILURE() << "a shot bubble sits in a cell still switched on";
        for (Ball* ball : Bubbles())
            if (ball->launched && !ball->enabled() && ball->gameObject().layer() == Layers::Ball)
                settled.insert(ball);
        world.Frame();
    }
    EXPECT_EQ(settled.size(), 3u);
    EXPECT_EQ(LevelData::LimitAmount(), moves - 1);
}

// A boost window opened in play and closed with its button: letting go of that button is no shot,
// also when the window has gone by the time the finger is up.
TEST_F(ShotResolutionTest, ClosingAWindowWithAClickFiresNoShot) {
    Play(Level(2, 3, Rows(2, kBlue) + "7 0 0 0 0 0 0 0 0 0 0\n", 10));
    ASSERT_TRUE(world.RunUntil([this] { return Ready(); }, 600));
    float moves = LevelData::LimitAmount();
    engine::GameObject* button = nullptr;
    for (Boost* boost : world.FindObjectsOfType<Boost>())
        if (boost->GetComponent<engine::UiButton>() && boost->boostType != BoostType::ExtraMoves)
            button = &boost->gameObject();
    ASSERT_NE(button, nullptr) << "the level shows its boost buttons";
    log.Clear();
    TapObject(*button);
    world.RunFrames(30);
    ASSERT_TRUE(MenuManager::IsShown(MenuManager::Instance()->MenuBoostShop));
    Tap("BoostShop/Panel/Close");
    world.RunFrames(30);
    EXPECT_EQ(LevelData::LimitAmount(), moves);
    EXPECT_FALSE(log.Has("GameState: BlockedGame"));
    EXPECT_TRUE(Ready());
}

} // namespace
