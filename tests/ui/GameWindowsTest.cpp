// The windows of a level, opened and closed as a player does: the pause button, the buttons of
// the pause window, the back key.

#include <gtest/gtest.h>

#include "board/GameWorldFixture.h"
#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "progress/InitScript.h"
#include "text/LanguagePack.h"
#include "ui/Help.h"
#include "ui/MenuManager.h"
#include "ui/SoundBase.h"
#include "ui/UiDriver.h"

namespace {

using uitest::Click;
using uitest::PressBack;
using uitest::Seconds;
using uitest::Shown;

// Opens a level and drives its windows through clicks and the back key. Status and world are made
// public because the case tables below use plain functions and lambdas that receive the fixture
// from outside the class.
class GameWindowsTest : public gameworld::GameWorld {
public:
    using gameworld::GameWorld::Status;
    using gameworld::GameWorld::world;

    // Opens the level anew on each call and waits until play has begun, since the pause button and
    // the back key are tested from that state.
    void Play() {
        Open(gameworld::Level(1, 3, gameworld::RoundBoard(3, gameworld::kBlue)));
        ASSERT_TRUE(world.RunUntil([this] { return Status() == GameState::Playing; }, 600));
    }
    void Pause() {
        Play();
        Click(world, *world.Find("PauseCanvas"), "PauseButton");
        ASSERT_EQ(Status(), GameState::Pause);
    }
    MenuManager& Menus() { return *MenuManager::Instance(); }
    engine::GameObject& PauseWindow() { return *Menus().MenuPause; }
    engine::GameObject* Help() {
        // The leading :: is needed because this method has the same name as the Help class and
        // hides it here. Null means that no help window is open.
        auto* help = world.FindObjectOfType<::Help>();
        return help ? &help->gameObject() : nullptr;
    }
};

TEST_F(GameWindowsTest, TheBackKeyPausesThenAsksToLeaveThenResumes) {
    Play();
    PressBack(world);
    EXPECT_EQ(Status(), GameState::Playing) << "the pause follows the key 0.2 s later";
    // Just beyond the 0.2 s delay, so the pause must have arrived by now.
    Seconds(world, 0.25f);
    EXPECT_EQ(Status(), GameState::Pause);
    EXPECT_TRUE(Shown(Menus().MenuPause));
    EXPECT_FALSE(Shown(Menus().BeAwareOfQuittingToMenu));

    PressBack(world);
    EXPECT_TRUE(Shown(Menus().BeAwareOfQuittingToMenu));
    EXPECT_TRUE(Shown(Menus().MenuPause));

    // Closing the question closes the pause window with it, and play resumes a second later.
    PressBack(world);
    EXPECT_FALSE(Shown(Menus().BeAwareOfQuittingToMenu));
    EXPECT_FALSE(Shown(Menus().MenuPause));
    EXPECT_EQ(Status(), GameState::WaitAfterClose);
    // Just beyond the second of WaitAfterClose, after which play must have resumed.
    Seconds(world, 1.1f);
    EXPECT_EQ(Status(), GameState::Playing);
}

TEST_F(GameWindowsTest, LeavingTheLevelTakesTheYesOfTheQuestion) {
    Pause();
    PressBack(world);
    ASSERT_TRUE(Shown(Menus().BeAwareOfQuittingToMenu));
    Click(world, *Menus().BeAwareOfQuittingToMenu, "Panel/No");
    EXPECT_EQ(world.ActiveSceneName(), "game");
    EXPECT_FALSE(Shown(Menus().MenuPause));

    // Answering No closes the pause window too and leaves the game in its short wait. The pause
    // button is pressed again only once that is over.
    Seconds(world, 1.2f);
    Click(world, *world.Find("PauseCanvas"), "PauseButton");
    ASSERT_EQ(Status(), GameState::Pause);
    PressBack(world);
    Click(world, *Menus().BeAwareOfQuittingToMenu, "Panel/Yes");
    world.Frame();
    EXPECT_EQ(world.ActiveSceneName(), "map");
}

TEST_F(GameWindowsTest, HelpOpensOverThePauseWindowAndClosesBackToIt) {
    // Pause() opens a fresh level in each round, so the second way of closing does not depend on
    // what the first left behind.
    for (bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close button");
        Pause();
        Click(world, PauseWindow(), "Panel/Help");
        ASSERT_TRUE(Help());
        EXPECT_TRUE(Shown(Menus().MenuPause)) << "the level stays paused under help";
        if (byBackKey)
            PressBack(world);
        else
            Click(world, *Help(), "Panel/Close");
        // Half a second outlasts the delay with which the back key acts on a level, so a second
        // effect of the same key press would show in the checks below.
        Seconds(world, 0.5f);
        EXPECT_FALSE(Help());
        EXPECT_TRUE(Shown(Menus().MenuPause));
        EXPECT_EQ(Status(), GameState::Pause);
        EXPECT_FALSE(Shown(Menus().BeAwareOfQuittingToMenu)) << "the key that closed help asked to leave";
    }
}

TEST_F(GameWindowsTest, TheBackKeyOnATutorialWindowClosesItWithoutPausing) {
    Play();
    Menus().ShowTutorialWindow("MenuFireBallTutorial");
    world.Frame();
    PressBack(world);
    // Longer than the 0.2 s after which a back key press pauses the level; checking at once would
    // miss a pause that was still on its way.
    Seconds(world, 0.5f);
    EXPECT_FALSE(Shown(Menus().MenuFireBallTutorial));
    EXPECT_EQ(Status(), GameState::Playing);
}

// The name does double duty: it builds the path of the switch in the pause window and names the
// test.
struct SwitchCase {
    const char* name;
    /// The stored setting while it is on and off.
    bool (*off)(engine::World&);
    /// The volume of the source it switches.
    float (*volume)(engine::World&);
};

float MusicVolume(engine::World& world) {
    return world.Find("Music")->GetComponent<engine::AudioSource>()->volume();
}
// The world is not needed here; the parameter keeps the signature equal to MusicVolume, so both
// fit the same function pointer.
float EffectsVolume(engine::World&) {
    return SoundBase::Instance()->audioSource->volume();
}

class SwitchTest : public GameWindowsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTest, TheSwitchTurnsItsSoundOffAndOnAndSavesIt) {
    const SwitchCase& c = GetParam();
    Pause();
    // For "MusicOn" the path becomes "Panel/MusicOnRow/MusicOn", so a new case needs a row that
    // follows this naming.
    engine::Transform* button =
        PauseWindow().transform().Find(std::string("Panel/") + c.name + "Row/" + c.name);
    ASSERT_TRUE(button);
    engine::GameObject& offFace = button->Find("Off")->gameObject();
    EXPECT_FALSE(offFace.activeSelf());

    Click(world, button->gameObject());
    EXPECT_TRUE(offFace.activeSelf());
    EXPECT_TRUE(c.off(world));
    EXPECT_EQ(c.volume(world), 0.0f);
    // No change may be left waiting in the store, so the setting does not depend on a later save.
    EXPECT_EQ(world.store().PendingChanges(), 0u) << "saved at once";

    Click(world, button->gameObject());
    EXPECT_FALSE(offFace.activeSelf());
    EXPECT_FALSE(c.off(world));
    EXPECT_EQ(c.volume(world), 1.0f);

    // Off again, the next scene opens with the switch off and the sound silent.
    Click(world, button->gameObject());
    // The level is opened again in the same world, whose store still holds the setting from the
    // third click.
    LevelData::Reset();
    Open(gameworld::Level(1, 3, gameworld::RoundBoard(3, gameworld::kBlue)));
    // Looked up again from the current MenuManager, because the button and its face found earlier
    // belong to the scene that was replaced.
    engine::Transform* reopened = MenuManager::Instance()->MenuPause->transform().Find(
        std::string("Panel/") + c.name + "Row/" + c.name + "/Off");
    EXPECT_TRUE(reopened->gameObject().activeSelf());
    EXPECT_EQ(c.volume(world), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SwitchTest,
    ::testing::Values(SwitchCase{"MusicOn",
                                 [](engine::World& w) { return w.store().GetFloat("Music") == 0.0f; },
                                 MusicVolume},
                      SwitchCase{"SoundOn",
                                 [](engine::World& w) {
                                     // Sound effects count as off only when the stored setting is
                                     // 0 and the mixer has been turned down as well; music is
                                     // judged by its stored value alone.
                                     return w.store().GetInt("Sound") == 0 &&
                                            w.audio().mixer().GetFloat("soundVolume") == -80.0f;
                                 },
                                 EffectsVolume}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The end of a level and the offer of extra moves: the windows close by their button or by the
// back key alike, and one press closes only the window in front.
struct EndCase {
    const char* name;
    void (*open)(GameWindowsTest&);
    // A pointer to member names the window without needing a MenuManager. The table is built
    // before any scene exists, and the test applies the pointer to the live instance.
    MenuManager::Window MenuManager::*window;
    const char* close;
    /// What closing it leads to.
    void (*after)(GameWindowsTest&);
};

class EndWindowBackTest : public GameWindowsTest,
                          public ::testing::WithParamInterface<std::tuple<EndCase, bool>> {};

// Reaches the offer of extra moves without a shot by setting the remaining moves to 0. With no
// gems against a cost of 10, pressing Buy must fail, which the NotEnoughCoins case relies on.
void RunOutOfMoves(GameWindowsTest& f) {
    f.Play();
    LevelEditorBase::THIS->FailedCost = 10;
    InitScript::Instance()->SetGems(0);
    LevelData::SetLimitAmount(0);
    ASSERT_TRUE(f.world.RunUntil([&f] { return f.Status() == GameState::PreFailed; }, 200));
    // One more frame after the state change, so the offer's window is up before a case uses it.
    f.world.Frame();
}

const EndCase kEndWindows[] = {
    {"MenuWin",
     [](GameWindowsTest& f) {
         f.Play();
         // The state is set directly, so the win window opens without the level having to be won.
         GameEvent::Instance()->SetGameStatus(GameState::WinMenu);
         f.world.Frame();
     },
     &MenuManager::MenuWin, "Panel/Close",
     [](GameWindowsTest& f) {
         f.world.Frame();
         EXPECT_EQ(f.world.ActiveSceneName(), "map");
     }},
    {"MenuFailed",
     [](GameWindowsTest& f) {
         f.Play();
         GameEvent::Instance()->SetGameStatus(GameState::GameOver);
         f.world.Frame();
     },
     &MenuManager::MenuFailed, "Panel/Close",
     [](GameWindowsTest& f) {
         f.world.Frame();
         EXPECT_EQ(f.world.ActiveSceneName(), "map");
     }},
    {"BoostShop", RunOutOfMoves, &MenuManager::MenuBoostShop, "Panel/Close",
     [](GameWindowsTest& f) {
         // Closing the offer means declining it: the level is lost and the failed window follows,
         // with no extra frame needed here.
         EXPECT_EQ(f.Status(), GameState::GameOver);
         EXPECT_TRUE(Shown(f.Menus().MenuFailed));
     }},
    {"NotEnoughCoins",
     [](GameWindowsTest& f) {
         // Buying with an empty purse puts this window over the offer, so two windows are open and
         // one press may close only the upper one.
         RunOutOfMoves(f);
         Click(f.world, *f.Menus().MenuBoostShop, "Panel/Buy");
     },
     &MenuManager::NotEnoughCoins, "Panel/Ok",
     [](GameWindowsTest& f) {
         EXPECT_TRUE(Shown(f.Menus().MenuBoostShop)) << "the offer under it stays";
         EXPECT_EQ(f.Status(), GameState::PreFailed);
     }},
};

TEST_P(EndWindowBackTest, ClosesByItsButtonOrTheBackKey) {
    const auto& [c, byBackKey] = GetParam();
    c.open(*this);
    ASSERT_TRUE(Shown(Menus().*c.window)) << c.name;
    if (byBackKey)
        PressBack(world);
    else
        Click(world, *(Menus().*c.window), c.close);
    // Closing the win or the failed window leads to the map. The window is checked only while the
    // level's scene is active, since after the change Menus() no longer speaks for the level.
    if (world.ActiveSceneName() == "game") {
        EXPECT_FALSE(Shown(Menus().*c.window));
    }
    c.after(*this);
}

// Four windows times two ways of closing give eight tests, with names such as MenuWin_Back and
// MenuWin_Button.
INSTANTIATE_TEST_SUITE_P(Windows, EndWindowBackTest,
                         ::testing::Combine(::testing::ValuesIn(kEndWindows), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<EndCase, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_Back" : "_Button");
                         });

} // namespace

namespace {

// Pairs the text of a level with the translation key and the sprite that its banner must show.
struct GoalCase {
    const char* name;
    std::string level;
    const char* textId;
    const char* sprite;
};

class GoalBannerTest : public GameWindowsTest, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(GoalBannerTest, TheBannerBeforePlayNamesTheLevelsGoal) {
    const GoalCase& c = GetParam();
    Open(c.level);
    // The banner is there only before play starts, so the test waits for it and not for the
    // Playing state.
    ASSERT_TRUE(world.RunUntil([this] { return Shown(Menus().PrePlayBanner); }, 600));
    world.Frame();
    engine::Transform* ribbon = Menus().PrePlayBanner->transform().Find("Ribbon");
    // Compared with the translation of the key and not with fixed words, so the test holds in
    // whatever language is active.
    EXPECT_EQ(ribbon->Find("Text")->gameObject().GetComponent<engine::UiText>()->text,
              QuillonGames::LanguagePack::GetTranslatedString(c.textId));
    const auto& picture = ribbon->Find("Icon")->gameObject().GetComponent<engine::UiImage>()->sprite;
    // Required before the comparison: if the icon and the asset were both missing, two null
    // pointers would count as equal.
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture.get(), world.assets().LoadSprite(std::string("Sprites/") + c.sprite).get());
}

// Overwrites just the first character, so the first cell must be written with a single digit. If
// the rows begin "1 1 1" and the cub is 7, they become "7 1 1".
std::string WithCubs() {
    std::string board = gameworld::Rows(3, gameworld::kBlue);
    board.replace(0, 1, std::to_string(gameworld::kCub));
    return board;
}

// The first argument of Level selects the goal: 1 for the round board, 0 for clearing to the top
// and 2 for rescuing, which also needs a cub on the board.
INSTANTIATE_TEST_SUITE_P(
    Goals, GoalBannerTest,
    ::testing::Values(GoalCase{"Round", gameworld::Level(1, 3, gameworld::RoundBoard(3, gameworld::kBlue)),
                               "TID_GOAL_ROUND", "goal_round"},
                      GoalCase{"Top", gameworld::Level(0, 3, gameworld::Rows(3, gameworld::kBlue)),
                               "TID_GOAL_TOP", "goal_top"},
                      GoalCase{"RescuePets", gameworld::Level(2, 3, WithCubs()), "TID_GOAL_RESCUE",
                               "goal_rescue"}),
    [](const ::testing::TestParamInfo<GoalCase>& info) { return std::string(info.param.name); });

} // namespace
