// The front door: the title screen, its play button and the loading screen on the way to the
// map, the back key's quit question, and a first level played from there and back to the map.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/Autoplay.h"
#include "app/FrontDoorScene.h"
#include "app/Scenes.h"
#include "platform/Camera.h"
#include "platform/SettingsStore.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "progress/InitScript.h"
#include "progress/LevelsMap.h"
#include "progress/MapLevel.h"
#include "shooting/mainscript.h"
#include "text/TextFormat.h"
#include "ui/MenuManager.h"
#include "ui/Pointer.h"
#include "ui/UiDriver.h"

namespace {

using uitest::Click;
using uitest::PressBack;
using uitest::Seconds;
using uitest::Shown;

class FrontDoorTest : public ::testing::Test {
protected:
    FrontDoorTest() {
        RegisterScenes(world);
        world.LoadSceneNow(kFrontDoorScene);
        world.RunFrames(2);
    }
    engine::GameObject& Title() {
        return MenuManager::Instance()->transform().Find("PlayMain")->gameObject();
    }

    engine::World world;
};

TEST_F(FrontDoorTest, PlayGoesFromTheTitleThroughTheLoadingScreenToTheMap) {
    EXPECT_TRUE(Title().activeSelf());
    EXPECT_FALSE(Shown(MenuManager::Instance()->Loading));
    // What each frame draws: the title, the loading screen, or neither.
    std::vector<std::string> drawn;
    world.SetRenderer([&drawn](engine::World& w) {
        MenuManager* menus = MenuManager::Instance();
        engine::Transform* title = menus ? menus->transform().Find("PlayMain") : nullptr;
        if (title && title->gameObject().activeSelf())
            drawn.push_back("title");
        else if (menus && Shown(menus->Loading) && w.ActiveSceneName() == kFrontDoorScene)
            drawn.push_back("loading");
    });
    Click(world, Title(), "Play");
    EXPECT_EQ(world.ActiveSceneName(), "map");
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back(), "loading") << "the last frame before the map shows the loading screen";
    EXPECT_EQ(drawn.front(), "title");
}

TEST_F(FrontDoorTest, TheBackKeyAsksWhetherToQuit) {
    PressBack(world);
    Seconds(world, 0.3f);
    ASSERT_TRUE(Shown(MenuManager::Instance()->BeAwareOfQuitting));
    EXPECT_TRUE(Title().activeSelf()) << "the question opens over the title";
    PressBack(world);
    Seconds(world, 0.3f);
    EXPECT_FALSE(Shown(MenuManager::Instance()->BeAwareOfQuitting));
    EXPECT_FALSE(world.application().quitRequested());
    PressBack(world);
    Seconds(world, 0.3f);
    Click(world, *MenuManager::Instance()->BeAwareOfQuitting, "Panel/Yes");
    EXPECT_TRUE(world.application().quitRequested());
}

// A new player's first level, every step a click or a tap: the title's Play, the first marker,
// the level-start window's Play, the level (the autoplay shoots and takes the tutorial's OK), the
// win window's count-ups and its way back to the map, where the next level is open.
TEST_F(FrontDoorTest, TheFirstLevelIsPlayedFromTheTitleAndOpensTheNextOnTheMap) {
    Click(world, Title(), "Play");
    ASSERT_EQ(world.ActiveSceneName(), "map");
    const int gems = InitScript::Gems;
    MapLevel* first = LevelsMap::Instance()->GetLevel(1);
    ASSERT_TRUE(first);
    pointer::Tap(world, world.mainCamera()->WorldToScreenPoint(first->transform().position()).xy());
    ASSERT_TRUE(Shown(MenuManager::Instance()->MenuPlay));
    Click(world, *MenuManager::Instance()->MenuPlay, "Panel/Play");
    ASSERT_EQ(world.ActiveSceneName(), "game");

    Autoplay bot(world);
    world.SetFrameDriver([&bot](engine::World&) { bot.Step(); });
    // The bot may buy moves or a boost on the way; what it pays is not the level's reward.
    int spent = 0, last = InitScript::Gems;
    auto paid = [&spent, &last] {
        spent += std::max(0, last - InitScript::Gems);
        last = InitScript::Gems;
    };
    ASSERT_TRUE(world.RunUntil(
        [&paid] {
            paid();
            return Shown(MenuManager::Instance()->MenuWin);
        },
        120 * 60))
        << "the level was " << (bot.Outcome().empty() ? "not decided" : bot.Outcome());
    world.SetFrameDriver(nullptr);
    Seconds(world, 5);
    paid();
    engine::GameObject& win = *MenuManager::Instance()->MenuWin;
    auto text = [&win](const char* path) {
        return win.transform().Find(path)->gameObject().GetComponent<engine::UiText>()->text;
    };
    const int reward = InitScript::Gems - gems + spent;
    EXPECT_GT(reward, 0);
    EXPECT_EQ(text("Panel/Score"),
              QuillonGames::TextFormat::LabelValue("TID_SCORE", std::to_string(mainscript::Score())));
    EXPECT_EQ(text("Panel/Reward"),
              QuillonGames::TextFormat::LabelValue("TID_REWARD", std::to_string(reward)));

    Click(world, win, "Panel/Map");
    ASSERT_TRUE(world.RunUntil([this] { return world.ActiveSceneName() == "map"; }, 60));
    world.RunFrames(2);
    EXPECT_GT(LevelsMap::Instance()->GetLevel(1)->StarsCount, 0);
    EXPECT_FALSE(LevelsMap::Instance()->GetLevel(2)->IsLocked);
    EXPECT_EQ(world.store().GetInt("Gems"), InitScript::Gems) << "the reward is saved";
}

} // namespace
