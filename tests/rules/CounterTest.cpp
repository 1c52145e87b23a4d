/*
 * Runs counter labels in a small world and checks what they show frame by frame. A test sets the
 * game's numbers, makes a label whose object name picks one of them, runs frames and reads back
 * the text, colour, outline, pulse and alert count. Many of the numbers are static and shared
 * between tests, so the fixture resets LevelData and the language pack, and the tests that change
 * score or gems set them back to zero. The last two tests leave the labels and check how
 * LevelCounter lives across scene loads and counts levels.
 */
#include <functional>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/SceneParts.h"
#include "board/LevelData.h"
#include "board/LevelEditorBase.h"
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Gui.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/UiCanvas.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "progress/InitScript.h"
#include "rules/Counter.h"
#include "rules/GameEvent.h"
#include "rules/LevelCounter.h"
#include "rules/TargetManager.h"
#include "shooting/mainscript.h"
#include "text/CustomOutline.h"
#include "text/LanguagePack.h"
#include "text/PackBytes.h"
#include "ui/SoundBase.h"

namespace {

using QuillonGames::LanguagePack;

// At 60 frames a second the pulse lasts 30 frames. The tests work out their frame counts from this
// value.
constexpr float kPulseSeconds = 0.5f;
const engine::Color kRed{1, 0, 0, 1};

class CounterTest : public ::testing::Test {
protected:
    CounterTest() {
        LevelData::Reset();
        LanguagePack::Reset();
        // With no assets to read from, the language pack stays unloaded until a test calls
        // LoadPack. The level label test depends on that.
        LanguagePack::SetAssets(&noAssets);
        AddGameEvent(world);
        engine::GameObject& player = world.CreateGameObject("SoundBase");
        // The player stays switched off until both components are on it.
        player.SetActive(false);
        player.AddComponent<engine::AudioSource>();
        auto& sound = player.AddComponent<SoundBase>();
        player.SetActive(true);
        auto alert = std::make_shared<engine::AudioClip>();
        // Alerts counts recorded sounds by this name, so the two must match.
        alert->name = "alert";
        sound.alert = alert;
        canvas = &world.CreateGameObject("Canvas").AddComponent<engine::UiCanvas>();
    }
    ~CounterTest() override {
        LevelData::Reset();
        LanguagePack::Reset();
    }

    /// A label as the scenes make it: designed text, a switched-off outline and a pulse clip.
    engine::UiText& Label(const std::string& name) {
        engine::GameObject& object = world.CreateGameObject(name, &canvas->transform());
        auto& text = object.AddComponent<engine::UiText>();
        text.text = "designed";
        object.AddComponent<QuillonGames::CustomOutline>().setEnabled(false);
        // The clip does not loop. A pulse that comes to an end is what lets the tests see whether
        // the counter starts it again.
        object.AddComponent<engine::Animation>().AddClip(
            {.name = "pulse", .length = kPulseSeconds, .loop = false, .sample = {}, .events = {}});
        // The counter is added last, when the text, outline and animation it works with are
        // already on the object.
        object.AddComponent<Counter>();
        return text;
    }
    void SetState(GameState state) { GameEvent::Instance()->SetGameStatus(state); }
    // This is the total since the world was made, so a test with several cases has to compare it
    // with an earlier reading.
    int Alerts() { return world.audio().recording()->Count("alert"); }
    static bool Outlined(const engine::UiText& text) {
        return text.GetComponent<QuillonGames::CustomOutline>()->enabled();
    }
    static bool Pulsing(const engine::UiText& text) {
        return text.GetComponent<engine::Animation>()->IsPlaying();
    }
    static void LoadPack() {
        // The 1 picks the second language, so a loaded pack gives "Stufe". That can't be confused
        // with the key or with the designed text.
        LanguagePack::Create(QuillonGames::testing::PackBytes(
                                 {"TID_LEVEL"}, {{u"English", {u"Level"}}, {u"Deutsch", {u"Stufe"}}}),
                             1);
    }

    engine::Assets noAssets{{}};
    engine::LogCapture log;
    engine::World world;
    engine::UiCanvas* canvas = nullptr;
};

struct MovesCase {
    float moves;
    GameState state;
    const char* shown;
    bool warns;
};

TEST_F(CounterTest, MovesLabelWarnsAtFiveOrFewerOnlyWhilePlaying) {
    // 6 and 5 lie on the two sides of the warning limit, and 2.5 shows that a fraction is kept in
    // the text. The last three are low enough to warn but are not in the playing state.
    const MovesCase cases[] = {
        {6, GameState::Playing, "6", false},     {5, GameState::Playing, "5", true},
        {2.5f, GameState::Playing, "2.5", true}, {5, GameState::BlockedGame, "5", false},
        {1, GameState::Pause, "1", false},       {0, GameState::OutOfMoves, "0", false},
    };
    for (const MovesCase& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + " moves in state " + ToString(c.state));
        engine::UiText& text = Label("Moves");
        LevelData::limitAmount = c.moves;
        SetState(c.state);
        int alertsBefore = Alerts();
        world.Frame();
        EXPECT_EQ(text.text, c.shown);
        EXPECT_EQ(text.color == kRed, c.warns);
        EXPECT_EQ(Outlined(text), c.warns);
        EXPECT_EQ(Pulsing(text), c.warns);
        EXPECT_EQ(Alerts() - alertsBefore, c.warns ? 1 : 0);
        // A label that has warned stays red, so each case needs a new one, and the old one must
        // not sound its alert in a later case.
        world.DestroyImmediate(text.gameObject());
        // Leaving the playing state keeps one case's state from carrying over into the next.
        SetState(GameState::Pause);
    }
}

TEST_F(CounterTest, AlertSoundsAgainEachTimeThePulseEndsWhileTheWarningHolds) {
    engine::UiText& text = Label("Moves");
    LevelData::limitAmount = 4;
    SetState(GameState::Playing);
    world.Frame();
    ASSERT_EQ(Alerts(), 1);
    // Ten frames are a sixth of a second, well inside the half-second pulse.
    world.RunFrames(10);
    EXPECT_EQ(Alerts(), 1); // not while the pulse is still playing
    // These are 32 more frames, 43 in all. The first pulse has ended by then and the second is
    // still running, which gives two alerts and not three.
    world.RunFrames(static_cast<int>(kPulseSeconds * 60) + 2);
    EXPECT_EQ(Alerts(), 2);
    EXPECT_TRUE(Pulsing(text));
}

TEST_F(CounterTest, AWarnedLabelStaysRedWhenMovesRiseOrPlayStops) {
    engine::UiText& text = Label("Moves");
    LevelData::limitAmount = 5;
    SetState(GameState::Playing);
    world.Frame();
    // The failed-level offer adds moves, then a shot is under way.
    LevelData::limitAmount = 10;
    SetState(GameState::BlockedGame);
    // Ninety frames are three pulse lengths, enough for the running pulse to end and for a wrongly
    // started one to be noticed.
    world.RunFrames(static_cast<int>(kPulseSeconds * 60) * 3);
    EXPECT_EQ(text.text, "10");
    EXPECT_EQ(text.color, kRed);
    EXPECT_TRUE(Outlined(text));
    // The pulse runs out and is not started again, while the colour and the outline stay as the
    // warning left them.
    EXPECT_FALSE(Pulsing(text));
    EXPECT_EQ(Alerts(), 1);

    // Three moves are low enough to warn, but the state is still BlockedGame, and the warning
    // needs both.
    LevelData::limitAmount = 3;
    world.RunFrames(5);
    EXPECT_FALSE(Pulsing(text)); // still not playing: the pulse is not restarted
}

// Every goal kind has a counter, and no developer's message ever shows.
TEST_F(CounterTest, GoalLabelsCountUpToTheTotalOrDownTheBubblesAroundTheCentre) {
    struct Case {
        TargetType goal;
        const char* shown;
    };
    for (Case c :
         {Case{TargetType::RescuePets, "2/7"}, Case{TargetType::Top, "2/7"}, Case{TargetType::Round, "5"}}) {
        SCOPED_TRACE(static_cast<int>(c.goal));
        LevelData::SetTarget(static_cast<int>(c.goal));
        LevelData::SetTotalTargetCount(7);
        // Every case adds 2 and expects a count of 2, so the count has to start from zero again
        // when a goal is set up. The Round goal shows what is left instead: 7 - 2 = 5.
        LevelData::AddTargetCount(2);
        engine::UiText& text = Label("Target");
        world.RunFrames(3);
        EXPECT_EQ(text.text, c.shown);
        EXPECT_TRUE(world.gui().Boxes().empty());
        world.DestroyImmediate(text.gameObject());
    }
}

TEST_F(CounterTest, LevelLabelWaitsForTheLanguagePack) {
    world.store().SetInt("OpenLevel", 12);
    engine::UiText& text = Label("Level");
    world.RunFrames(5);
    ASSERT_FALSE(LanguagePack::IsLanguageLoaded());
    EXPECT_EQ(text.text, "designed");
    // The counter is still waiting, and the designed text stays in place until the pack can supply
    // the word.
    EXPECT_TRUE(text.GetComponent<Counter>()->updatingLevelText);

    LoadPack();
    world.Frame();
    EXPECT_EQ(text.text, "Stufe 12");
    world.store().SetInt("OpenLevel", 13);
    world.Frame();
    EXPECT_EQ(text.text, "Stufe 13"); // rewritten every frame once the pack is there
}

// No OpenLevel is stored, so the store gives 0 and the label shows that number instead of staying
// as designed.
TEST_F(CounterTest, LevelLabelShowsZeroWithoutAStoredLevel) {
    LoadPack();
    engine::UiText& text = Label("Level");
    world.Frame();
    EXPECT_EQ(text.text, "Stufe 0");
}

struct NameCase {
    const char* name;
    const char* shown;
};

TEST_F(CounterTest, TheObjectNamePicksTheNumberExactly) {
    auto& catalogue = world.CreateGameObject("LevelEditorBase").AddComponent<LevelEditorBase>();
    catalogue.CostIfRefill = 15;
    catalogue.ExtraFailedMoves = 4;
    mainscript::score = 1230;
    InitScript::Gems = 77;
    // Three moves while playing would make a moves label warn. If "moves" or "Moves " were matched
    // loosely, the pulse and alert checks below would catch it.
    LevelData::limitAmount = 3;
    SetState(GameState::Playing);
    // Upper and lower case and a trailing space count. "Score" and "Scores" show the same number,
    // and the extra moves get a plus sign.
    const NameCase cases[] = {
        {"Score", "1230"},     {"Scores", "1230"},         {"Gems", "77"},
        {"PriceRefill", "15"}, {"FailedExtraMoves", "+4"}, {"score", "designed"},
        {"moves", "designed"}, {"Moves ", "designed"},     {"Label", "designed"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::UiText& text = Label(c.name);
        world.Frame();
        EXPECT_EQ(text.text, c.shown);
        EXPECT_FALSE(Pulsing(text));
    }
    EXPECT_EQ(Alerts(), 0);
    // Score and gems are static and the fixture does not reset them, so the test does it itself.
    mainscript::score = 0;
    InitScript::Gems = 0;
}

// A label is written again only when what it shows changes, yet it never keeps a stale text:
// a change, a change back and a text written over it by something else all show at the next frame.
TEST_F(CounterTest, ALabelFollowsEveryChangeAndWinsBackATextWrittenOverIt) {
    struct Case {
        const char* name;
        std::function<void(int)> set;
        const char* shown[2];
    };
    LevelData::SetTarget(static_cast<int>(TargetType::Top));
    LevelData::SetTotalTargetCount(7);
    // Each setter takes 0 or 1, which is also the index of the expected text. The target count can
    // only be changed by adding, so its setter adds the difference: going from 1 back to 0 adds
    // -1.
    const Case cases[] = {
        {"Score", [](int v) { mainscript::score = v ? 250 : 240; }, {"240", "250"}},
        {"Moves", [](int v) { LevelData::limitAmount = v ? 8.5f : 9; }, {"9", "8.5"}},
        {"Gems", [](int v) { InitScript::Gems = v ? 3 : 30; }, {"30", "3"}},
        {"Target", [](int v) { LevelData::AddTargetCount(v - LevelData::GetTargetCount()); }, {"0/7", "1/7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(0);
        engine::UiText& text = Label(c.name);
        world.Frame();
        EXPECT_EQ(text.text, c.shown[0]);
        // The number itself does not change here. A counter that compared only numbers would leave
        // this text standing.
        text.text = "written over";
        world.Frame();
        EXPECT_EQ(text.text, c.shown[0]);
        // The middle value goes back to the first text, so a counter that remembered an outdated
        // text would show up here.
        for (int value : {1, 0, 1}) {
            c.set(value);
            world.Frame();
            EXPECT_EQ(text.text, c.shown[value]);
        }
        world.DestroyImmediate(text.gameObject());
    }
    mainscript::score = 0;
    InitScript::Gems = 0;
}

// The scene makes a new counter on each load, so after the second load the newcomer has to give
// way to the one kept from the first.
TEST(LevelCounterTest, TheFirstCounterStaysForTheRunAndALaterOneRemovesItself) {
    engine::World world;
    world.RegisterScene("empty", [](engine::World&) {});
    world.RegisterScene("withCounter", [](engine::World& w) {
        w.CreateGameObject("LevelCounter").AddComponent<LevelCounter>();
    });
    world.LoadSceneNow("withCounter");
    world.Frame();
    LevelCounter* first = LevelCounter::THIS();
    ASSERT_NE(first, nullptr);

    world.LoadSceneNow("withCounter");
    // By the end of these frames the second counter has removed itself, and the search finds one.
    world.RunFrames(2);
    EXPECT_EQ(LevelCounter::THIS(), first);
    EXPECT_EQ(world.FindObjectsOfType<LevelCounter>().size(), 1u);
    // A scene that makes no counter must not end the first one either.
    world.LoadSceneNow("empty");
    EXPECT_EQ(LevelCounter::THIS(), first);
}

TEST(LevelCounterTest, EveryGameSceneControllerCountsALevel) {
    engine::World world;
    // The count is static and earlier tests may have raised it, so only the difference is checked.
    // Adding the component is enough to count, as no frame is run.
    int before = LevelCounter::levelsCounted;
    world.CreateGameObject("mainscript").AddComponent<mainscript>();
    EXPECT_EQ(LevelCounter::levelsCounted, before + 1);
}

} // namespace
