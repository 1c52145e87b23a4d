/*
 * Checks the level-start window of the map: which level it opens for, how many stars it shows, and
 * where its Close and Play buttons lead. The fixture loads the real map scene and sends mouse
 * input at screen points, found through the camera for markers and through the layout rectangle
 * for buttons. Results are read from the window, the game status and the store. Progress that
 * decides which markers are open is written to the store before the map is loaded.
 */
#include <gtest/gtest.h>

#include "app/Scenes.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/SettingsStore.h"
#include "platform/UiRectTransform.h"
#include "platform/World.h"
#include "progress/LevelsMap.h"
#include "progress/SettingsStoreMapProgressManager.h"
#include "rules/GameEvent.h"
#include "ui/MenuManager.h"
#include "ui/MenuPlay.h"

namespace {

// Falls back to Loading when there is no GameEvent, which matches none of the states expected
// here.
GameState Status() {
    return GameEvent::Instance() ? GameEvent::Instance()->GameStatus() : GameState::Loading;
}

// The map scene with its level-start window, driven as a player would.
class MenuPlayTest : public ::testing::Test {
protected:
    MenuPlayTest() { RegisterScenes(world); }

    void Open() {
        world.LoadSceneNow("map");
        world.RunFrames(2);
    }
    // Taken from the menu manager of the loaded map, so Open must run first.
    engine::GameObject& Window() { return *MenuManager::Instance()->MenuPlay; }
    MenuPlay& Menu() { return *Window().GetComponent<MenuPlay>(); }
    // A star counts only when its parents are active too, so with the window closed the result is
    // 0 whatever is stored.
    int ShownStars() {
        int shown = 0;
        for (const auto& star : Menu().stars)
            if (star->activeInHierarchy()) ++shown;
        return shown;
    }
    void Tap(engine::Vector2 screen) {
        world.input().MouseMove(screen);
        world.RunFrames(1);
        world.input().MouseDown(screen);
        world.RunFrames(1);
        world.input().MouseUp(screen);
        world.RunFrames(3);
    }
    engine::Vector2 ScreenPointOfMarker(int number) {
        MapLevel* level = LevelsMap::Instance()->GetLevel(number);
        return world.mainCamera()->WorldToScreenPoint(level->transform().position()).xy();
    }
    engine::Vector2 ScreenPointOf(const char* name) {
        engine::GameObject* object = world.Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object->GetComponent<engine::UiRectTransform>()->ScreenRect().center();
    }

    engine::World world;
};

TEST_F(MenuPlayTest, ShowsExactlyTheStoredStarsOfTheChosenLevel) {
    Open();
    for (int stored : {0, 1, 2, 3}) {
        // The level is chosen through the store and the window switched on directly, so no marker
        // has to be open. Switching it off at the end of each round makes the next one a new
        // showing that has to read the stored number again.
        world.store().SetInt("OpenLevel", 4);
        world.store().SetInt(SettingsStoreMapProgressManager::GetLevelKey(4), stored);
        Window().SetActive(true);
        EXPECT_EQ(ShownStars(), stored);
        Window().SetActive(false);
    }
}

TEST_F(MenuPlayTest, ATapOnAnUnlockedMarkerOpensTheWindowForItsLevel) {
    // Two stars on level 1 open level 2 and also differ from the none of level 2, so a window
    // showing the stars of the wrong level would fail the count of 0 below.
    world.store().SetInt(SettingsStoreMapProgressManager::GetLevelKey(1), 2);
    Open();
    Tap(ScreenPointOfMarker(2));
    EXPECT_EQ(Status(), GameState::PlayMenu);
    EXPECT_TRUE(Window().activeSelf());
    EXPECT_EQ(world.store().GetInt("OpenLevel"), 2);
    EXPECT_EQ(world.store().PendingChanges(), 0u) << "the choice is saved at once";
    EXPECT_EQ(ShownStars(), 0);
    ASSERT_TRUE(Menu().title);
    EXPECT_NE(Menu().title->text.find("2"), std::string::npos);
}

TEST_F(MenuPlayTest, ATapOnALockedMarkerOrBesideAMarkerOpensNothing) {
    Open();
    // Nothing is stored, so only level 1 is open and marker 3 is locked.
    Tap(ScreenPointOfMarker(3));
    // Marker 1 is open, so only the 150 units between the tap and its centre can keep the window
    // closed.
    engine::Vector2 beside = ScreenPointOfMarker(1) + engine::Vector2{0, 150};
    Tap(beside);
    EXPECT_EQ(Status(), GameState::Map);
    EXPECT_FALSE(Window().activeSelf());
}

TEST_F(MenuPlayTest, ClosingTheWindowReturnsToTheMap) {
    Open();
    Tap(ScreenPointOfMarker(1));
    ASSERT_TRUE(Window().activeSelf());
    Tap(ScreenPointOf("Close"));
    EXPECT_FALSE(Window().activeSelf());
    EXPECT_EQ(Status(), GameState::Map);
}

TEST_F(MenuPlayTest, PlayStartsTheChosenLevel) {
    Open();
    Tap(ScreenPointOfMarker(1));
    ASSERT_TRUE(Window().activeSelf());
    // The tap runs a few frames after the release, and the level scene must be active by the end
    // of them.
    Tap(ScreenPointOf("Play"));
    EXPECT_EQ(world.ActiveSceneName(), "game");
    EXPECT_EQ(world.store().GetInt("OpenLevel"), 1);
}

} // namespace
