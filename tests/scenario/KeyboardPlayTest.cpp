// Playing without a pointer: keys and gamepad events pushed into SDL's queue and read by the
// window backend's input, as a desktop player's would be.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <numbers>
#include <optional>

#include "app/Autoplay.h"
#include "app/FrontDoorScene.h"
#include "app/KeyboardAim.h"
#include "app/Scenes.h"
#include "board/LevelData.h"
#include "board/Square.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "platform/sdl/SdlInput.h"
#include "rules/BoostVariables.h"
#include "rules/GameEvent.h"
#include "shooting/Ball.h"
#include "shooting/mainscript.h"
#include "ui/MainButtonKey.h"
#include "ui/MenuManager.h"

namespace {

using engine::KeyCode;

class KeyboardPlayTest : public ::testing::Test {
protected:
    KeyboardPlayTest() {
        LevelData::Reset();
        SDL_InitSubSystem(SDL_INIT_EVENTS);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        RegisterScenes(world);
        world.input().SetPoller([this](engine::Input& input) { sdl.Poll(input); });
    }
    ~KeyboardPlayTest() override {
        world.input().SetPoller(nullptr);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        LevelData::Reset();
        BoostVariables::ResetBoosts();
    }

    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void Key(SDL_Keycode key, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        Push(event);
    }
    void Pad(Uint8 button, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        event.cbutton.button = button;
        event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        Push(event);
    }
    void Stick(float deflection) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
        event.caxis.value = static_cast<Sint16>(deflection * 32767);
        Push(event);
    }
    /// A key down for one frame, then up.
    void Tap(SDL_Keycode key) {
        Key(key, true);
        world.Frame();
        Key(key, false);
        world.Frame();
    }
    void TapPad(Uint8 button) {
        Pad(button, true);
        world.Frame();
        Pad(button, false);
        world.Frame();
    }

    void OpenLevel(int level) {
        world.store().SetInt("OpenLevel", level);
        world.store().Save();
        world.LoadSceneNow("game");
    }
    GameState Status() const { return GameEvent::Status(); }
    Ball* Loaded() { return world.Find("boxCatapult")->GetComponent<Square>()->Busy(); }
    Ball* Next() { return world.Find("boxSecond")->GetComponent<Square>()->Busy(); }
    KeyboardAim& Aim() { return *world.Find("KeyboardAim")->GetComponent<KeyboardAim>(); }
    bool ReadyToShoot() {
        mainscript* controller = mainscript::Instance();
        Ball* loaded = controller ? controller->lauchingBall.Get() : nullptr;
        return Status() == GameState::Playing && controller && !controller->newBall &&
               !controller->newBall2 && loaded && loaded->newBall && !loaded->setTarget &&
               !Square::waitForAnim;
    }
    /// Plays level 1 up to the point where a shot may go, taking its tutorial's OK with Enter.
    void ReachPlay() {
        OpenLevel(1);
        for (int frame = 0; frame < 1200 && !ReadyToShoot(); ++frame) {
            if (Status() != GameState::Playing && MainButtonKey::MainButton(world))
                Tap(SDLK_RETURN);
            else
                world.Frame();
        }
        ASSERT_TRUE(ReadyToShoot()) << "state " << static_cast<int>(Status());
    }
    /// Turns the aim to `degrees` as a player watching the aim line would: the arrow towards it
    /// held down, Shift held for the last few degrees.
    void TurnTo(float degrees) {
        for (int frame = 0; frame < 600 && std::abs(Aim().angle() - degrees) > 0.25f; ++frame) {
            SDL_Keycode arrow = Aim().angle() < degrees ? SDLK_RIGHT : SDLK_LEFT;
            bool fine = std::abs(Aim().angle() - degrees) < 3;
            if (fine) Key(SDLK_LSHIFT, true);
            Key(arrow, true);
            world.Frame();
            Key(arrow, false);
            if (fine) Key(SDLK_LSHIFT, false);
        }
        world.Frame();
    }

    engine::LogCapture log;
    engine::World world;
    engine::SdlInput sdl{world, nullptr, [] { return engine::SdlLetterbox::Fit(540, 960, 540, 960); }};
};

TEST_F(KeyboardPlayTest, LevelOneIsWonWithTheKeyboardAlone) {
    ReachPlay();
    int shots = 0;
    for (int frame = 0; frame < 30000 && Status() != GameState::WinMenu; ++frame) {
        // A window that opens on the way (a lesson, a banner's button) is answered with Enter.
        if (MainButtonKey::MainButton(world)) {
            Tap(SDLK_RETURN);
            continue;
        }
        if (!ReadyToShoot()) {
            world.Frame();
            continue;
        }
        // The bot's judgement picks the aim; only keys carry it out.
        std::optional<Autoplay::Plan> plan = Autoplay(world).ChooseAim();
        ASSERT_TRUE(plan.has_value()) << "shot " << shots;
        engine::Vector3 from = world.Find("boxCatapult")->transform().position();
        float degrees =
            std::atan2(plan->touch.x - from.x, plan->touch.y - from.y) * 180 / std::numbers::pi_v<float>;
        TurnTo(degrees);
        ASSERT_NEAR(Aim().angle(), degrees, 0.3f);
        int movesBefore = LevelData::LimitAmount();
        Tap(SDLK_SPACE);
        world.Frame();
        ASSERT_EQ(LevelData::LimitAmount(), movesBefore - 1) << "Space shot, shot " << shots;
        ++shots;
        ASSERT_LT(shots, 35);
    }
    EXPECT_EQ(Status(), GameState::WinMenu) << "after " << shots << " shots";
    EXPECT_GT(world.store().GetInt("Level.001.StarsCount"), 0);
}

// Shift turns the aim a sixth as fast; the aim stops at its widest either way.
TEST_F(KeyboardPlayTest, ArrowsTurnTheAimShiftFinelyUpStraightensIt) {
    ReachPlay();
    auto hold = [&](SDL_Keycode arrow, bool shift, int frames) {
        if (shift) Key(SDLK_LSHIFT, true);
        Key(arrow, true);
        world.RunFrames(frames);
        Key(arrow, false);
        if (shift) Key(SDLK_LSHIFT, false);
        world.Frame();
    };
    hold(SDLK_RIGHT, false, 30);
    float coarse = Aim().angle();
    EXPECT_NEAR(coarse, 30, 2) << "half a second at 60 degrees a second";
    EXPECT_TRUE(Aim().aiming()) << "the aim line shows while the keys aim";
    EXPECT_TRUE(world.input().GetMouseButton(0)) << "held as a finger would be";
    hold(SDLK_LEFT, true, 30);
    EXPECT_NEAR(Aim().angle(), coarse - 5, 1);
    hold(SDLK_LEFT, false, 300);
    EXPECT_FLOAT_EQ(Aim().angle(), -KeyboardAim::kMaxAngle);
    Tap(SDLK_UP);
    EXPECT_FLOAT_EQ(Aim().angle(), 0);
    EXPECT_TRUE(ReadyToShoot()) << "turning shoots nothing";
}

// Tab and a gamepad's X swap the loaded and the next bubble, as the round button does.
TEST_F(KeyboardPlayTest, TabAndPadXSwapTheNextBubbleIn) {
    ReachPlay();
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad X" : "Tab");
        ASSERT_TRUE(world.RunUntil([&] { return ReadyToShoot() && Next(); }, 300));
        Ball* loaded = Loaded();
        Ball* next = Next();
        if (pad)
            TapPad(SDL_CONTROLLER_BUTTON_X);
        else
            Tap(SDLK_TAB);
        ASSERT_TRUE(world.RunUntil([&] { return !Square::waitForAnim && Loaded() == next; }, 120));
        EXPECT_EQ(Next(), loaded);
        EXPECT_TRUE(log.Has("Change Ball"));
    }
}

// Escape and a gamepad's B are the back key: in a level the first pauses, the next asks whether
// to leave for the map, the next closes that question and leaves the player in the level; on the
// map the first asks whether to quit, the next closes the question.
TEST_F(KeyboardPlayTest, EscapeAndPadBPauseAskAndCloseTheQuestions) {
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad B" : "Escape");
        auto back = [&] {
            if (pad)
                TapPad(SDL_CONTROLLER_BUTTON_B);
            else
                Tap(SDLK_ESCAPE);
            world.RunFrames(30);
        };
        ReachPlay();
        MenuManager& menus = *MenuManager::Instance();
        back();
        EXPECT_EQ(Status(), GameState::Pause);
        EXPECT_TRUE(MenuManager::IsShown(menus.MenuPause));
        back();
        EXPECT_TRUE(MenuManager::IsShown(menus.BeAwareOfQuittingToMenu));
        back();
        EXPECT_FALSE(MenuManager::IsShown(menus.BeAwareOfQuittingToMenu));
        EXPECT_EQ(world.ActiveSceneName(), "game") << "no back press left the level";
        // The question took the pause window's place; play goes on, with Enter if still paused.
        if (MenuManager::IsShown(menus.MenuPause)) Tap(SDLK_RETURN);
        EXPECT_TRUE(world.RunUntil([&] { return Status() == GameState::Playing; }, 120));

        world.LoadSceneNow("map");
        world.RunFrames(30);
        back();
        EXPECT_TRUE(MenuManager::IsShown(MenuManager::Instance()->BeAwareOfQuitting));
        back();
        EXPECT_FALSE(MenuManager::IsShown(MenuManager::Instance()->BeAwareOfQuitting));
        EXPECT_FALSE(world.application().quitRequested());
    }
}

// Enter (or a gamepad's Y, or A while no level is being played) presses the window's main button.
TEST_F(KeyboardPlayTest, EnterPressesTheMainButtonOfTheFrontWindow) {
    struct Case {
        const char* name;
        bool pad;
        Uint8 button;
        SDL_Keycode key;
    };
    for (Case c :
         {Case{"Enter", false, 0, SDLK_RETURN}, Case{"Space", false, 0, SDLK_SPACE},
          Case{"pad Y", true, SDL_CONTROLLER_BUTTON_Y, 0}, Case{"pad A", true, SDL_CONTROLLER_BUTTON_A, 0}}) {
        SCOPED_TRACE(c.name);
        ReachPlay();
        Tap(SDLK_ESCAPE);
        ASSERT_TRUE(
            world.RunUntil([&] { return MenuManager::IsShown(MenuManager::Instance()->MenuPause); }, 60));
        world.RunFrames(30);
        int moves = LevelData::LimitAmount();
        if (c.pad)
            TapPad(c.button);
        else
            Tap(c.key);
        EXPECT_TRUE(world.RunUntil([&] { return Status() == GameState::Playing; }, 120)) << "Resume";
        world.RunFrames(30);
        EXPECT_FALSE(MenuManager::IsShown(MenuManager::Instance()->MenuPause));
        EXPECT_EQ(LevelData::LimitAmount(), moves) << "the key that closed the window shot nothing";
    }
    // The title screen has no window: Enter presses its Play, which leads to the map.
    world.LoadSceneNow(kFrontDoorScene);
    world.RunFrames(30);
    Tap(SDLK_RETURN);
    EXPECT_TRUE(world.RunUntil([&] { return world.ActiveSceneName() == "map"; }, 600));
    // The quit question's main button is its Yes.
    world.LoadSceneNow("map");
    world.RunFrames(30);
    Tap(SDLK_ESCAPE);
    world.RunFrames(30);
    ASSERT_TRUE(MenuManager::IsShown(MenuManager::Instance()->BeAwareOfQuitting));
    Tap(SDLK_RETURN);
    world.RunFrames(5);
    EXPECT_TRUE(world.application().quitRequested());
}

// The left stick turns the aim past half its throw, the shoulder makes it fine, A shoots.
TEST_F(KeyboardPlayTest, PadStickAimsAndAShoots) {
    ReachPlay();
    Stick(0.3f);
    world.RunFrames(30);
    EXPECT_FLOAT_EQ(Aim().angle(), 0) << "a light touch of the stick does nothing";
    Stick(0.9f);
    world.RunFrames(15);
    Stick(0.4f);
    world.RunFrames(15);
    Stick(0);
    world.Frame();
    float turned = Aim().angle();
    EXPECT_NEAR(turned, 30, 3) << "held until the stick came back inside a third of its throw";
    Pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    Stick(-1);
    world.RunFrames(30);
    Stick(0);
    Pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
    world.Frame();
    EXPECT_NEAR(Aim().angle(), turned - 5, 1);
    int moves = LevelData::LimitAmount();
    TapPad(SDL_CONTROLLER_BUTTON_A);
    world.Frame();
    EXPECT_EQ(LevelData::LimitAmount(), moves - 1);
    EXPECT_EQ(Status(), GameState::BlockedGame) << "the shot is on its way";
}

// The mouse stays a finger: taken up while the keys aim, it aims and shoots as ever.
TEST_F(KeyboardPlayTest, TheMouseTakesOverFromTheKeys) {
    ReachPlay();
    Key(SDLK_RIGHT, true);
    world.RunFrames(20);
    Key(SDLK_RIGHT, false);
    world.Frame();
    ASSERT_TRUE(Aim().aiming());
    engine::Camera& camera = *world.mainCamera();
    // High on the board, above the goal banner that may still be fading when play starts.
    engine::Vector2 left = camera.WorldToScreenPoint({-2, 3.5f, 0}).xy();
    world.input().MouseMove(left);
    world.Frame();
    EXPECT_FALSE(Aim().aiming()) << "the keys let the pointer go";
    int moves = LevelData::LimitAmount();
    world.input().MouseUp(left);
    world.Frame();
    EXPECT_EQ(LevelData::LimitAmount(), moves - 1) << "the release shot";
    ASSERT_NE(mainscript::Instance()->newBall, nullptr);
    Ball* shot = mainscript::Instance()->newBall->GetComponent<Ball>();
    world.RunFrames(3);
    EXPECT_LT(shot->transform().position().x, world.Find("boxCatapult")->transform().position().x)
        << "towards the mouse, to the left, not where the keys aimed";
}

} // namespace
