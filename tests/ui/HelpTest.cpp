// Help: opened from the settings window of the map, paged with its buttons, closed back to the
// settings window by its close button or the back key.

#include <gtest/gtest.h>

#include "app/Scenes.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "ui/Help.h"
#include "ui/MenuManager.h"
#include "ui/UiDriver.h"

namespace {

using uitest::Click;
using uitest::PressBack;
using uitest::Seconds;
using uitest::Shown;

// Each test gets its own world with the scenes registered, and reaches help only through OpenHelp,
// which loads the map and clicks through the settings window.
class HelpTest : public ::testing::Test {
protected:
    HelpTest() { RegisterScenes(world); }

    ::Help* OpenHelp() {
        // The map is loaded afresh on each call, so one test can open help several times in the
        // same world. The search by type gives null when no help was opened, so callers assert on
        // the result before using it.
        world.LoadSceneNow("map");
        world.RunFrames(2);
        Click(world, *world.Find("MapButtons"), "Settings");
        Click(world, *MenuManager::Instance()->MenuSettings, "Panel/Help");
        return world.FindObjectOfType<::Help>();
    }
    /// The numbers (from 1) of the pages shown.
    std::vector<int> ShownPages(const ::Help& help) {
        // Indices start at 0 and page numbers at 1, so windows[0] alone being shown gives {1}.
        // Returning a list rather than one number also catches two pages shown together, or none.
        std::vector<int> shown;
        for (size_t i = 0; i < help.windows.size(); ++i)
            if (Shown(help.windows[i])) shown.push_back(static_cast<int>(i + 1));
        return shown;
    }

    engine::World world;
};

TEST_F(HelpTest, PagesTurnOneAtATimeWithButtonsOnlyWhereThereIsAPage) {
    ::Help* help = OpenHelp();
    ASSERT_TRUE(help);
    EXPECT_FALSE(Shown(MenuManager::Instance()->MenuSettings)) << "help takes the settings window's place";
    const int pages = static_cast<int>(help->windows.size());
    // Three pages are the least that give a middle page, the only kind where both buttons show.
    ASSERT_GE(pages, 3);
    engine::GameObject& window = help->gameObject();
    EXPECT_EQ(ShownPages(*help), std::vector<int>{1});
    EXPECT_FALSE(Shown(help->previousButton));
    EXPECT_TRUE(Shown(help->nextButton));

    // With three pages, the first click leads to page 2, where Next stays (2 < 3), and the second
    // to page 3, where it goes (3 < 3 is false). The loop ends on the last page, so the click on
    // Previous below must land on pages - 1.
    for (int page = 2; page <= pages; ++page) {
        Click(world, window, "Panel/Next");
        EXPECT_EQ(ShownPages(*help), std::vector<int>{page});
        EXPECT_TRUE(Shown(help->previousButton));
        EXPECT_EQ(Shown(help->nextButton), page < pages) << "page " << page;
    }
    Click(world, window, "Panel/Previous");
    EXPECT_EQ(ShownPages(*help), std::vector<int>{pages - 1});
}

TEST_F(HelpTest, ClosingReturnsToTheSettingsWindow) {
    for (bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close button");
        ::Help* help = OpenHelp();
        ASSERT_TRUE(help);
        Click(world, help->gameObject(), "Panel/Next");
        if (byBackKey)
            PressBack(world);
        else
            Click(world, help->gameObject(), "Panel/Close");
        // The quit question comes up only some time after the back key, so half a second must pass
        // before its absence proves anything.
        Seconds(world, 0.5f);
        EXPECT_FALSE(world.FindObjectOfType<::Help>()) << "help is destroyed when it closes";
        EXPECT_TRUE(Shown(MenuManager::Instance()->MenuSettings));
        EXPECT_FALSE(Shown(MenuManager::Instance()->BeAwareOfQuitting))
            << "the key that closed help asked to quit as well";
    }
}

TEST(HelpPages, ASinglePageShowsOnlyTheNextButtonAndNextDoesNothing) {
    engine::World world;
    engine::GameObject& root = world.CreateGameObject("Help");
    // The root stays inactive until the page list and both buttons are assigned, so Help first
    // becomes active with its fields filled.
    root.SetActive(false);
    engine::GameObject& page = world.CreateGameObject("Page", &root.transform());
    engine::GameObject& previous = world.CreateGameObject("Previous", &root.transform());
    engine::GameObject& next = world.CreateGameObject("Next", &root.transform());
    auto& help = root.AddComponent<::Help>();
    help.windows = {&page};
    help.previousButton = &previous;
    help.nextButton = &next;
    root.SetActive(true);
    EXPECT_FALSE(previous.activeSelf());
    EXPECT_TRUE(next.activeSelf());
    help.Next();
    // The only page has index 0; a step to 1 would run past the end of the list.
    EXPECT_EQ(help.curId, 0);
    EXPECT_TRUE(page.activeSelf());
}

} // namespace
