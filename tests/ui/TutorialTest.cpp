/*
 * Plays levels in the real game scene and checks which tutorial window opens, what line and
 * picture it shows, and that closing it leaves the game in Playing. The fixture opens a small
 * board and waits for play to start; the tests then read the shown window through MenuManager and
 * close it with simulated clicks or the back key. One parameterized test walks the shipped levels
 * against a table of lessons, another covers the info buttons of the lamps. Expected texts come
 * from the language pack, so the tables hold ids and not wording.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "LevelTestName.h"
#include "ShippedLevels.h"
#include "board/GameWorldFixture.h"
#include "platform/Input.h"
#include "platform/UiImage.h"
#include "platform/UiRectTransform.h"
#include "platform/UiText.h"
#include "text/LanguagePack.h"
#include "ui/MenuManager.h"
#include "ui/Tutorial.h"
#include "ui/UiDriver.h"

namespace {

using uitest::Click;
using uitest::PressBack;
using uitest::Seconds;

std::string Translated(const std::string& id) {
    return QuillonGames::LanguagePack::GetTranslatedString(id);
}

class TutorialTest : public gameworld::GameWorld {
protected:
    /// Plays `level` until its tutorial window has been asked for.
    void PlayLevel(int level) {
        // The board is the same small one for whatever level is asked for; just the number
        // changes, so the tutorial found afterwards depends on the number and not on the board's
        // contents.
        Open(gameworld::Level(1, 3, gameworld::RoundBoard(3, gameworld::kBlue)), level);
        ASSERT_TRUE(world.RunUntil([this] { return Status() == GameState::Playing; }, 600));
        world.Frame();
    }
    MenuManager& Menus() { return *MenuManager::Instance(); }
    MenuManager::Window& Window() { return Menus().MenuTutorial; }
    Tutorial& Component() { return *Window()->GetComponent<Tutorial>(); }
    // Expects the window to have a Panel/Text child with a UiText, a layout that the level,
    // feature and lamp windows opened here share.
    static std::string TextOf(engine::GameObject& window) {
        return window.transform().Find("Panel/Text")->gameObject().GetComponent<engine::UiText>()->text;
    }
    // The pointer is borrowed from the image and serves for comparing identity with an entry of
    // Tutorial's pictures; it is not to be kept.
    const engine::Sprite* ShownPicture() {
        return Window()
            ->transform()
            .Find("Panel/Picture")
            ->gameObject()
            .GetComponent<engine::UiImage>()
            ->sprite.get();
    }
};

TEST(TutorialEntries, LevelsMapToTheirLine) {
    // Levels 1 to 8 map to entries 0 to 7, and after that the entries skip levels: 11 gives 8, 15
    // gives 9, 41 gives 12. Levels between them, and numbers below 1, have no entry.
    const std::pair<int, std::optional<std::size_t>> cases[] = {{0, std::nullopt},
                                                                {1, 0},
                                                                {8, 7},
                                                                {9, std::nullopt},
                                                                {11, 8},
                                                                {12, std::nullopt},
                                                                {15, 9},
                                                                {17, 10},
                                                                {26, 11},
                                                                {41, 12},
                                                                {42, std::nullopt},
                                                                {-1, std::nullopt}};
    for (const auto& [level, entry] : cases)
        EXPECT_EQ(Tutorial::EntryFor(level), entry) << "level " << level;
}

// What the first meeting on each level teaches: the window that opens and the line it shows.
struct Lesson {
    const char* window;
    const char* textId;
};
// Keyed by level number; a level left out is expected to open no window at all. Levels 8, 11 and
// 26 also have an entry in Tutorial::EntryFor, yet the window expected there is the feature's own
// and not MenuTutorial.
const std::map<int, Lesson> kLessons = {
    {1, {"MenuTutorial", "TID_TUTORIAL_1"}},        {2, {"MenuTutorial", "TID_TUTORIAL_2"}},
    {3, {"MenuTutorial", "TID_TUTORIAL_3"}},        {4, {"MenuTutorial", "TID_TUTORIAL_4"}},
    {5, {"MenuTutorial", "TID_TUTORIAL_13"}},       {6, {"MenuTutorial", "TID_TUTORIAL_14"}},
    {7, {"MenuTutorial", "TID_TUTORIAL_15"}},       {8, {"MenuFireTutorial", "TID_TUTORIAL_5"}},
    {11, {"MenuTripleTutorial", "TID_TUTORIAL_6"}}, {13, {"MenuRockTutorial", "TID_TUTORIAL_7"}},
    {15, {"MenuTutorial", "TID_TUTORIAL_12"}},      {17, {"MenuTutorial", "TID_TUTORIAL_16"}},
    {20, {"MenuGrowTutorial", "TID_TUTORIAL_8"}},   {21, {"MenuFrozenTutorial", "TID_TUTORIAL_9"}},
    {26, {"MenuWaterTutorial", "TID_TUTORIAL_10"}}, {31, {"MenuWoodTutorial", "TID_TUTORIAL_11"}},
    {41, {"MenuTutorial", "TID_TUTORIAL_17"}},
};

// Joins the fixture's helpers with a level number as parameter, so each level runs as its own test
// in a new world.
class LevelTutorialTest : public TutorialTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelTutorialTest, OpensTheLevelsOneLessonOrNone) {
    const int level = GetParam();
    PlayLevel(level);
    engine::GameObject* shown = Menus().ShownTutorialWindow();
    auto lesson = kLessons.find(level);
    if (lesson == kLessons.end()) {
        // The streamed message is evaluated just when the check fails, which is when shown is not
        // null, so its name can be read here.
        EXPECT_EQ(shown, nullptr) << "level " << level << " opened " << shown->name();
        return;
    }
    ASSERT_TRUE(shown) << "level " << level << " opened no tutorial";
    EXPECT_EQ(shown->name(), lesson->second.window);
    EXPECT_EQ(TextOf(*shown), Translated(lesson->second.textId));
    // Guards the check above: if the lookup handed back the id for an unknown key, both sides
    // would be equal without any translation.
    EXPECT_NE(TextOf(*shown), lesson->second.textId) << "the pack's line, not its id";
    EXPECT_EQ(log.Count("GameState: Playing"), 1) << "play was handed back once, when the window opened";
    // One window where the level tutorial and a feature window meet: none follows the OK.
    Click(world, *shown, "Panel/Ok");
    EXPECT_EQ(Menus().ShownTutorialWindow(), nullptr);
    // Three seconds are 180 frames, time for a second window to turn up if one had been queued
    // behind the first.
    Seconds(world, 3);
    EXPECT_EQ(Menus().ShownTutorialWindow(), nullptr);
    EXPECT_EQ(Status(), GameState::Playing);
}

// Range leaves out its end, so the 1 is added to include the last shipped level.
INSTANTIATE_TEST_SUITE_P(Levels, LevelTutorialTest, ::testing::Range(1, ShippedLevelCount() + 1),
                         LevelTestName);

TEST_F(TutorialTest, TheLevelTutorialShowsThePictureOfItsLine) {
    PlayLevel(1);
    ASSERT_TRUE(MenuManager::IsShown(Window()));
    // Thirteen matches the entries 0 to 12 that EntryFor hands out; a new tutorial line needs a
    // label, a picture and a new count here.
    EXPECT_EQ(Component().labels.size(), 13u);
    EXPECT_EQ(Component().pictures.size(), 13u);
    for (const auto& picture : Component().pictures)
        EXPECT_TRUE(picture) << "every line has its picture";
    EXPECT_EQ(ShownPicture(), Component().pictures.at(0).get());
    // Two different entries must not share a sprite, or the check on the shown picture could not
    // tell the first line from the second.
    EXPECT_NE(Component().pictures.at(0), Component().pictures.at(1));
}

TEST_F(TutorialTest, OkHidesTheWindowAndHandsPlayBack) {
    PlayLevel(1);
    ASSERT_TRUE(MenuManager::IsShown(Window()));
    // The game is already Playing at this point, so the status is moved away first; otherwise the
    // last check would hold even if OK did nothing.
    GameEvent::Instance()->SetGameStatus(GameState::PrePlayBanner);
    // Through the real pointer path: the button must take the tap over the dimmed screen.
    Click(world, *Window(), "Panel/Ok");
    EXPECT_FALSE(MenuManager::IsShown(Window()));
    EXPECT_EQ(Status(), GameState::Playing);
}

TEST_F(TutorialTest, LevelWithoutALineHidesTheWindowAndPlays) {
    PlayLevel(12);
    GameEvent::Instance()->SetGameStatus(GameState::PrePlayBanner);
    // Level 12 has no entry, so asking for the window by name must end with it hidden and the
    // status moved on from PrePlayBanner to Playing, with no click needed.
    MenuManager::Instance()->ShowTutorialWindow("MenuTutorial");
    EXPECT_FALSE(MenuManager::IsShown(Window()));
    EXPECT_EQ(Status(), GameState::Playing);
}

struct LampCase {
    const char* lamp;
    const char* window;
    const char* textId;
};

class LampTutorialTest : public TutorialTest, public ::testing::WithParamInterface<LampCase> {};

TEST_P(LampTutorialTest, TheLampsInfoButtonExplainsItAndPlayGoesOn) {
    const LampCase& c = GetParam();
    // A level with every lamp switched on.
    std::string level = gameworld::Level(1, 3, gameworld::RoundBoard(3, gameworld::kBlue));
    // The line goes in just before STARS, so the level text must contain that word: without it
    // find returns npos and insert throws.
    level.insert(level.find("STARS"), "POWERUPS 1/1/1/1\n");
    Open(level);
    ASSERT_TRUE(world.RunUntil([this] { return Status() == GameState::Playing; }, 600));
    engine::GameObject* lamp = world.Find(c.lamp);
    ASSERT_TRUE(lamp);
    Click(world, *lamp, "Info");
    engine::GameObject* shown = Menus().ShownTutorialWindow();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->name(), c.window);
    EXPECT_EQ(TextOf(*shown), Translated(c.textId));
    EXPECT_EQ(Status(), GameState::Playing);
    // The window is already open from the click above, so the first pass closes it with OK. The
    // second has to open it again before trying the back key, and expects the same window object,
    // which keeps the pointer in shown usable.
    for (bool byBackKey : {false, true}) {
        if (byBackKey) {
            Click(world, *lamp, "Info");
            ASSERT_EQ(Menus().ShownTutorialWindow(), shown);
            PressBack(world);
        } else {
            Click(world, *shown, "Panel/Ok");
        }
        Seconds(world, 0.5f);
        EXPECT_EQ(Menus().ShownTutorialWindow(), nullptr);
        EXPECT_EQ(Status(), GameState::Playing) << "closing the lamp's window neither pauses nor blocks";
    }
}

INSTANTIATE_TEST_SUITE_P(Lamps, LampTutorialTest,
                         ::testing::Values(LampCase{"LampFIRE", "MenuFireBallTutorial", "TID_TUTORIAL_18"},
                                           LampCase{"LampGROW", "MenuGrowBallTutorial", "TID_TUTORIAL_19"},
                                           LampCase{"LampWATER", "MenuWaterBallTutorial", "TID_TUTORIAL_20"}),
                         [](const ::testing::TestParamInfo<LampCase>& info) {
                             // The lamp's object name doubles as the test name, so it must be
                             // unique and made of letters, digits or underscores.
                             return std::string(info.param.lamp);
                         });

} // namespace
