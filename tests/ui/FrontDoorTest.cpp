// The front door: the title screen, its play button and the loading screen on the way to the
// map, and the back key's quit question.

#include <gtest/gtest.h>

#include "app/FrontDoorScene.h"
#include "app/Scenes.h"
#include "platform/World.h"
#include "ui/MenuManager.h"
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

} // namespace
