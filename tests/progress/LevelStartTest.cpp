// The two other ways a level is named: the goal of a level kept as XML, and the grid-style
// level button, pressed on the real map scene.

#include <gtest/gtest.h>

#include "app/Scenes.h"
#include "board/LevelData.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/SettingsStore.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRectTransform.h"
#include "platform/World.h"
#include "progress/InitScript.h"
#include "rules/GameEvent.h"
#include "rules/Level.h"
#include "ui/MenuManager.h"

namespace {

// Falls back to Loading when no GameEvent exists, so a check made without the scene fails with a
// readable value instead of a null dereference.
GameState Status() {
    return GameEvent::Instance() ? GameEvent::Instance()->GameStatus() : GameState::Loading;
}

// Scenes are registered in the constructor because OpenMap() loads the map by name.
class LevelStartTest : public ::testing::Test {
protected:
    LevelStartTest() { RegisterScenes(world); }

    void OpenMap() {
        world.LoadSceneNow("map");
        world.RunFrames(2);
    }

    // A level button of a level list, on a canvas of its own, wired as the list would wire it.
    Level& LevelButton(int number) {
        engine::GameObject& canvas = world.CreateGameObject("LevelList");
        // Sorting order 5 puts the button above canvases of a lower order, so that a tap can reach
        // it.
        canvas.AddComponent<engine::UiCanvas>().sortingOrder = 5;
        engine::GameObject& object =
            world.CreateGameObject("Level" + std::to_string(number), &canvas.transform());
        // The object stays inactive until number and the click handler are set, so its components
        // don't become active half configured.
        object.SetActive(false);
        auto& image = object.AddComponent<engine::UiImage>();
        image.rectTransform().setSizeDelta({120, 120});
        auto& level = object.AddComponent<Level>();
        level.number = number;
        // The handler holds a Ref and tests it before use, so a click after the Level is gone does
        // nothing.
        object.AddComponent<engine::UiButton>().onClick.Add([ref = engine::Ref<Level>(level)] {
            if (ref) ref->StartLevel();
        });
        object.SetActive(true);
        return level;
    }
    // Hover, press and release each get their own frame, with one more after the release for the
    // click to take effect.
    void Tap(engine::Vector2 screen) {
        world.input().MouseMove(screen);
        world.RunFrames(1);
        world.input().MouseDown(screen);
        world.RunFrames(1);
        world.input().MouseUp(screen);
        world.RunFrames(2);
    }
    engine::Vector2 Centre(Level& level) {
        return level.GetComponent<engine::UiRectTransform>()->ScreenRect().center();
    }

    engine::World world;
};

} // namespace

TEST_F(LevelStartTest, TheXmlGoalIsTheFirstPropertyNamedGm) {
    struct Case {
        const char* text;
        int goal;
    };
    // The first GM wins even when it is 0 and a later one says 2, and its depth in the tree
    // doesn't matter. A missing GM, a value that is no number and text that is no XML all give 0.
    const Case cases[] = {
        {R"(<map><properties><property name="GM" value="1"/></properties></map>)", 1},
        {R"(<map><property name="MOVES" value="30"/><property name="GM" value="0"/>
            <property name="GM" value="2"/></map>)",
         0},
        {R"(<map><layer><property name="GM" value="2"/></layer></map>)", 2},
        {R"(<map><property name="COLORS" value="4"/></map>)", 0},
        {R"(<map><property name="GM" value="many"/></map>)", 0},
        // The text form of a level is no XML.
        {"MODE 1\nSIZE 11/20\n", 0},
    };
    engine::GameObject& object = world.CreateGameObject("profile");
    InitScript& profile = object.AddComponent<InitScript>();
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Each case gets a level number of its own from 500 up, so no lookup can return the text
        // of an earlier case.
        world.assets().AddText("Levels/" + std::to_string(500 + i), cases[i].text);
        EXPECT_EQ(profile.GetTargetFromFile(static_cast<int>(500 + i)), cases[i].goal) << cases[i].text;
    }
    EXPECT_EQ(profile.GetTargetFromFile(999), 0) << "no such level";
}

// With an empty store just level 1 is open on the map, so level 7 is locked there; the button must
// open the window all the same.
TEST_F(LevelStartTest, ALevelButtonOpensTheLevelStartWindowAsAMarkerWouldEvenWhenLocked) {
    OpenMap();
    Level& button = LevelButton(7);
    world.RunFrames(1);
    Tap(Centre(button));
    EXPECT_EQ(Status(), GameState::PlayMenu);
    EXPECT_EQ(world.store().GetInt("OpenLevel"), 7);
    EXPECT_EQ(world.store().PendingChanges(), 0u) << "the choice is saved at once";
    EXPECT_TRUE(MenuManager::IsShown(MenuManager::Instance()->MenuPlay));
}

TEST_F(LevelStartTest, ALevelButtonIsIgnoredWhileTheLevelStartWindowIsOpen) {
    OpenMap();
    Level& seven = LevelButton(7);
    world.RunFrames(1);
    // A value other than the button's 7, so that an unwanted write would show.
    world.store().SetInt("OpenLevel", 2);
    MenuManager::Instance()->MenuPlay->SetActive(true);
    // Called directly and not by a tap: the open window could swallow a tap, and then the check
    // inside StartLevel would go untested.
    seven.StartLevel();
    EXPECT_EQ(world.store().GetInt("OpenLevel"), 2);
}
