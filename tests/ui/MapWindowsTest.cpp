// The map's windows, opened and closed as a player does: the settings button, the buttons of
// the settings window, a marker, the back key.

#include <gtest/gtest.h>

#include "app/Scenes.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "progress/InitScript.h"
#include "progress/LevelsMap.h"
#include "rules/GameEvent.h"
#include "text/LanguagePack.h"
#include "text/ScrollText.h"
#include "ui/MenuManager.h"
#include "ui/UiDriver.h"

namespace {

using uitest::Click;
using uitest::PressBack;
using uitest::Seconds;
using uitest::Shown;

// The members are public because the Openers functions, which are not part of the fixture, drive
// the map through them. Everything that looks up a window or a marker needs Open to have loaded
// the map first.
class MapWindowsTest : public ::testing::Test {
public:
    MapWindowsTest() { RegisterScenes(world); }

    // May be called again within a test: the map is rebuilt while the store keeps its values,
    // which is how tests let the map see progress written in the meantime.
    void Open() {
        world.LoadSceneNow("map");
        world.RunFrames(2);
    }
    MenuManager& Menus() { return *MenuManager::Instance(); }
    // Looks the window up by its object name under the menu manager, whether or not it is shown.
    // The result is dereferenced unchecked, so the name must match exactly, spaces included, as in
    // "Not enough coins".
    engine::GameObject& Window(const std::string& name) {
        return Menus().transform().Find(name)->gameObject();
    }
    // Inside the fixture this hides uitest::Shown. It asks for activity in the whole hierarchy, so
    // a window under an inactive parent counts as hidden.
    bool Shown(const std::string& name) { return Window(name).activeInHierarchy(); }
    void OpenSettings() { Click(world, *world.Find("MapButtons"), "Settings"); }
    // Press and release fall in separate frames, so the game sees both. Nothing checks that the
    // marker reacted; callers look for the window themselves.
    void TapMarker(int number) {
        MapLevel* level = LevelsMap::Instance()->GetLevel(number);
        engine::Vector2 point = world.mainCamera()->WorldToScreenPoint(level->transform().position()).xy();
        world.input().MouseMove(point);
        world.Frame();
        world.input().MouseDown(point);
        world.Frame();
        world.input().MouseUp(point);
        world.RunFrames(3);
    }
    bool MapTakesClicks() { return LevelsMap::Instance()->IsClickEnabled; }

    engine::World world;
};

// One row of the table of windows. It holds only plain pointers to literals and functions, so it
// can be copied freely into the test parameters.
struct WindowCase {
    const char* window;
    /// What the player does to open it.
    void (*open)(MapWindowsTest&);
    /// Its closing button.
    const char* close;
    /// The window shown again once it closes; none when the map is back.
    const char* returnsTo;
};

// A window paired with one of the two ways to close it, so each pair runs and is reported as a
// test of its own.
struct CloseCase {
    WindowCase window;
    bool byBackKey;
};

class MapWindowTest : public MapWindowsTest, public ::testing::WithParamInterface<CloseCase> {};

// Static functions taking just the fixture fit the plain function pointer in WindowCase.
// FromSettings needs a button path too, so the table reaches it through the one-argument functions
// around it.
struct Openers {
    static void Settings(MapWindowsTest& t) { t.OpenSettings(); }
    static void FromSettings(MapWindowsTest& t, const char* button) {
        t.OpenSettings();
        Click(t.world, t.Window("MenuSettings"), button);
    }
    static void Credits(MapWindowsTest& t) { FromSettings(t, "Panel/Credits"); }
    static void Reset(MapWindowsTest& t) { FromSettings(t, "Panel/Reset"); }
    // The question appears only after a delay, so 0.3 seconds are run before anyone looks for it;
    // a quarter of a second is already enough.
    static void Quit(MapWindowsTest& t) {
        PressBack(t.world);
        Seconds(t.world, 0.3f);
    }
    static void QuitFromSettings(MapWindowsTest& t) { FromSettings(t, "Panel/Quit"); }
    static void LevelStart(MapWindowsTest& t) { t.TapMarker(1); }
    // The map must already be open, since the number of its levels is read from it: with 50
    // levels, OpenLevel would become 50, the last one. The second Open then makes the map act on
    // the stored win.
    static void Congratulations(MapWindowsTest& t) {
        // The last level of the map was just won.
        t.world.store().SetInt("Won", 1);
        t.world.store().SetInt("OpenLevel", static_cast<int>(LevelsMap::Instance()->GetMapLevels().size()));
        t.Open();
    }
};

TEST_P(MapWindowTest, OpensWhereThePlayerOpensItAndClosesByButtonOrBackKey) {
    const CloseCase& c = GetParam();
    Open();
    c.window.open(*this);
    ASSERT_TRUE(Shown(c.window.window)) << c.window.window;
    EXPECT_FALSE(MapTakesClicks()) << "a window covers the map";
    if (c.byBackKey)
        PressBack(world);
    else
        Click(world, Window(c.window.window), c.window.close);
    EXPECT_FALSE(Shown(c.window.window));
    // Longer than the delay of the quit question, so a key press that also reached the map would
    // have shown it by now.
    Seconds(world, 0.5f);
    // The quit question is left out of this check when it is the window under test. Wrapping the
    // name in std::string compares the text rather than the pointers.
    EXPECT_FALSE(Shown("BeAwareOfQuitting") && std::string(c.window.window) != "BeAwareOfQuitting")
        << "the back key that closed the window asked to quit as well";
    // A null name means the map itself is back and must take clicks again; otherwise the window
    // behind is shown and keeps the map blocked.
    if (c.window.returnsTo) {
        EXPECT_TRUE(Shown(c.window.returnsTo));
        EXPECT_FALSE(MapTakesClicks()) << "the map stays blocked under " << c.window.returnsTo;
    } else {
        EXPECT_TRUE(MapTakesClicks());
    }
}

// Six windows, each closed in two ways, make twelve tests. QuitFromSettings has no row because it
// opens no window: it ends the game at once.
const WindowCase kMapWindows[] = {
    {"MenuSettings", Openers::Settings, "Panel/Close", nullptr},
    {"Credits", Openers::Credits, "Panel/Close", "MenuSettings"},
    {"BeAwareOfReseting", Openers::Reset, "Panel/No", "MenuSettings"},
    {"BeAwareOfQuitting", Openers::Quit, "Panel/No", nullptr},
    {"MenuPlay", Openers::LevelStart, "Panel/Close", nullptr},
    {"Congratulation", Openers::Congratulations, "Panel/Ok", nullptr},
};

// For each window the button case comes first, then the back key.
std::vector<CloseCase> AllCloseCases() {
    std::vector<CloseCase> cases;
    for (const WindowCase& w : kMapWindows)
        for (bool back : {false, true})
            cases.push_back({w, back});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Windows, MapWindowTest, ::testing::ValuesIn(AllCloseCases()),
                         [](const ::testing::TestParamInfo<CloseCase>& info) {
                             // Gives names such as Credits_Button and Credits_Back. GoogleTest
                             // accepts only letters, digits and underscores here and wants every
                             // name unique, so a window with spaces in its name could not be added
                             // to the table as it is.
                             return std::string(info.param.window.window) +
                                    (info.param.byBackKey ? "_Back" : "_Button");
                         });

TEST_F(MapWindowsTest, CreditsShowTheCreditsTextInPlaceOfTheSettings) {
    Open();
    Openers::Credits(*this);
    world.RunFrames(2);
    EXPECT_FALSE(Shown("MenuSettings"));
    engine::Transform* text = Window("Credits").transform().Find("Panel/Scroll/Text");
    ASSERT_TRUE(text);
    // The translated text only has to occur in the label, which may hold more around it.
    EXPECT_NE(text->gameObject().GetComponent<engine::UiText>()->text.find(
                  QuillonGames::LanguagePack::GetTranslatedString("TID_CREDITS_TEXT")),
              std::string::npos);
}

// The credits are long enough to scroll in every language, and they do.
TEST_F(MapWindowsTest, CreditsScrollInEveryLanguage) {
    const std::pair<const char*, const char*> languages[] = {
        {"English", ""},          {"German", ""}, {"Spanish", ""},
        {"Italian", ""},          {"French", ""}, {"Portuguese", "Portugal"},
        {"Portuguese", "Brazil"}, {"Turkish", ""}};
    for (const auto& [language, country] : languages) {
        SCOPED_TRACE(std::string(language) + country);
        // The language is static state, so it is cleared before each choice, and the map is loaded
        // after the choice so that its texts are built in that language. Portuguese comes twice,
        // told apart by the country.
        QuillonGames::LanguagePack::Reset();
        QuillonGames::LanguagePack::SetDeviceLanguage(language, country);
        Open();
        Openers::Credits(*this);
        auto* scroll = Window("Credits")
                           .transform()
                           .Find("Panel/Scroll")
                           ->gameObject()
                           .GetComponent<QuillonGames::ScrollText>();
        ASSERT_TRUE(scroll);
        Seconds(world, 2.5f);
        // Two readings one second apart are compared; the position falls as the text moves on,
        // while a text that fits its box would give the same value twice.
        float before = scroll->scrollRect->verticalNormalizedPosition();
        Seconds(world, 1.0f);
        EXPECT_LT(scroll->scrollRect->verticalNormalizedPosition(), before)
            << "the text stands still: it fits its box";
    }
    QuillonGames::LanguagePack::Reset();
}

TEST_F(MapWindowsTest, TheQuitQuestionEndsTheGameOnYesOnly) {
    Open();
    Openers::Quit(*this);
    ASSERT_TRUE(Shown("BeAwareOfQuitting"));
    // Asking alone must not end the game, so this is checked before the click on Yes.
    EXPECT_FALSE(world.application().quitRequested());
    Click(world, Window("BeAwareOfQuitting"), "Panel/Yes");
    EXPECT_TRUE(world.application().quitRequested());
}

TEST_F(MapWindowsTest, TheBackKeyAsksToQuitOnlyOnceItsDelayHasPassed) {
    Open();
    PressBack(world);
    // Looking straight after the key press and again a quarter of a second later pins the delay
    // between those two moments.
    EXPECT_FALSE(Shown("BeAwareOfQuitting"));
    Seconds(world, 0.25f);
    EXPECT_TRUE(Shown("BeAwareOfQuitting"));
    // Pressed again while it is up, the key closes it rather than asking again.
    PressBack(world);
    Seconds(world, 0.5f);
    EXPECT_FALSE(Shown("BeAwareOfQuitting"));
}

TEST_F(MapWindowsTest, TheSettingsQuitButtonEndsTheGame) {
    Open();
    Openers::QuitFromSettings(*this);
    EXPECT_TRUE(world.application().quitRequested());
}

// A web page cannot close: there the game offers no way to quit, by button or back key.
TEST_F(MapWindowsTest, WhereTheGameCannotEndItselfNothingOffersToQuit) {
    // Set before the map loads, so the settings window is built with the limit already in force.
    world.application().SetCanQuit(false);
    Open();
    OpenSettings();
    ASSERT_TRUE(Shown("MenuSettings"));
    EXPECT_FALSE(Window("MenuSettings").transform().Find("Panel/Quit")->gameObject().activeInHierarchy());
    // Reset is checked as well, to show that Quit alone is hidden and not the panel around both.
    EXPECT_TRUE(Window("MenuSettings").transform().Find("Panel/Reset")->gameObject().activeInHierarchy());
    // The first press only closes the settings; the second one reaches the bare map, where it
    // would otherwise bring up the quit question.
    PressBack(world);
    EXPECT_FALSE(Shown("MenuSettings"));
    PressBack(world);
    Seconds(world, 0.5f);
    EXPECT_FALSE(Shown("BeAwareOfQuitting"));
    EXPECT_FALSE(world.application().quitRequested());
}

TEST_F(MapWindowsTest, TheLevelStartWindowShowsTheBestScoreOfTheChosenLevel) {
    // Stars on level 1 open level 2, whose marker is tapped below; Score2 is the best score of
    // level 2.
    world.store().SetInt("Level.001.StarsCount", 2);
    world.store().SetInt("Score2", 1234);
    Open();
    TapMarker(2);
    ASSERT_TRUE(Shown("MenuPlay"));
    auto* score = Window("MenuPlay").transform().Find("Panel/Leadboard/Slot/Score");
    ASSERT_TRUE(score);
    EXPECT_EQ(score->gameObject().GetComponent<engine::UiText>()->text, "1234");
    Click(world, Window("MenuPlay"), "Panel/Close");
    // The label is emptied on closing and can still be read while hidden, so the 1234 of level 2
    // cannot linger when level 1 is opened next.
    EXPECT_EQ(score->gameObject().GetComponent<engine::UiText>()->text, "");
    Seconds(world, 0.2f);
    TapMarker(1);
    EXPECT_EQ(score->gameObject().GetComponent<engine::UiText>()->text, "0")
        << "a level never won has no score";
}

TEST_F(MapWindowsTest, OneBackKeyPressClosesOnlyTheWindowInFront) {
    Open();
    // With no gems the purchase below is refused, which stacks three windows. Each of the three
    // presses must then take away exactly one, from the front to the back.
    InitScript::Instance()->SetGems(0);
    TapMarker(1);
    ASSERT_TRUE(Shown("MenuPlay"));
    // A boost bought without the gems for it: the not-enough-gems window over the boost window,
    // over the level-start one.
    Click(world, Window("MenuPlay"), "Boosts/BoostAim");
    Click(world, Window("BoostShop"), "Panel/Buy");
    ASSERT_TRUE(Shown("Not enough coins"));
    PressBack(world);
    EXPECT_FALSE(Shown("Not enough coins"));
    EXPECT_TRUE(Shown("BoostShop"));
    EXPECT_TRUE(Shown("MenuPlay"));
    PressBack(world);
    EXPECT_FALSE(Shown("BoostShop"));
    EXPECT_TRUE(Shown("MenuPlay"));
    EXPECT_FALSE(MapTakesClicks());
    PressBack(world);
    EXPECT_FALSE(Shown("MenuPlay"));
    EXPECT_EQ(GameEvent::Instance()->GameStatus(), GameState::Map);
    Seconds(world, 0.5f);
    EXPECT_FALSE(Shown("BeAwareOfQuitting"));
    EXPECT_TRUE(MapTakesClicks());
}

TEST_F(MapWindowsTest, CongratulationsShowOnlyOnceAfterWinningTheLastLevel) {
    Open();
    Openers::Congratulations(*this);
    EXPECT_TRUE(Shown("Congratulation"));
    // Loading the map again without another win shows that the first showing used up the stored
    // one.
    Open();
    EXPECT_FALSE(Shown("Congratulation"));
    // A win of any other level is no reason to.
    world.store().SetInt("Won", 1);
    world.store().SetInt("OpenLevel", 1);
    Open();
    EXPECT_FALSE(Shown("Congratulation"));
}

} // namespace
