/*
 * Presses the swap button with a mouse or a finger, releases it at a chosen place and checks
 * whether a swap was asked for. The evidence is the log line "Change Ball", so no board or bubbles
 * are needed. SwapScene builds a small world with the game state, the tested button and one other
 * control, and every table row gets its own, so nothing carries over between cases. A second test
 * moves the mouse without pressing and watches the button's hover flag.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/SceneParts.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRectTransform.h"
#include "platform/World.h"
#include "rules/GameEvent.h"
#include "shooting/mainscript.h"
#include "ui/ButtonMy.h"

namespace {

// On the 540 x 960 overlay canvas: the button in the middle, another control to its right.
const engine::Vector2 kOnButton{270, 480};
// Controls are 100 wide, so the button spans x 220 to 320. The other one is centred at 270 + 130 =
// 400 and spans 350 to 450, which leaves a gap between them.
const engine::Vector2 kOnOther{400, 480};
const engine::Vector2 kOnNothing{270, 100};

enum class Pointer { Mouse, Touch };

// The press is always on the button; a case varies the button's name, the game state, the pointer
// and the place of release.
struct Release {
    const char* what;
    const char* buttonName;
    GameState state;
    Pointer pointer;
    engine::Vector2 releasedAt;
    bool swaps;
};

class SwapScene {
public:
    SwapScene(const std::string& buttonName, GameState state) {
        AddGameEvent(world);
        world.CreateGameObject("mainscript").AddComponent<mainscript>();
        auto& canvas = world.CreateGameObject("Canvas").AddComponent<engine::UiCanvas>();
        Control(canvas, buttonName, {0, 0}).AddComponent<ButtonMy>();
        Control(canvas, "Lamp", {130, 0}).AddComponent<engine::UiButton>();
        world.Frame();
        // Set after the first frame, so that nothing the new objects do while starting can replace
        // the state under test.
        GameEvent::Instance()->SetGameStatus(state);
    }

    // Each step gets a frame of its own, so the button sees the press, the move and the release
    // one after another and not all at once.
    void PressAndRelease(Pointer pointer, engine::Vector2 at) {
        engine::Input& input = world.input();
        pointer == Pointer::Mouse ? input.MouseDown(kOnButton) : input.TouchDown(1, kOnButton);
        world.Frame();
        pointer == Pointer::Mouse ? input.MouseMove(at) : input.TouchMove(1, at);
        world.Frame();
        pointer == Pointer::Mouse ? input.MouseUp(at) : input.TouchUp(1, at);
        world.Frame();
    }

    // Declared before the world, so capturing starts before the world is built and ends after it
    // is destroyed.
    engine::LogCapture log;
    engine::World world;

private:
    engine::GameObject& Control(engine::UiCanvas& canvas, const std::string& name, engine::Vector2 at) {
        engine::GameObject& object = world.CreateGameObject(name, &canvas.transform());
        auto& image = object.AddComponent<engine::UiImage>();
        image.rectTransform().setSizeDelta({100, 100});
        image.rectTransform().setAnchoredPosition(at);
        return object;
    }
};

// The refused cases change one condition of a swap at a time. "Changer" only adds a letter to the
// right name, so matching the beginning of the name is not enough.
TEST(ButtonMyTest, SwapsOnlyWhenReleasedOnTheSwapButtonWhilePlaying) {
    const Release cases[] = {
        {"mouse on the button", "Change", GameState::Playing, Pointer::Mouse, kOnButton, true},
        {"touch on the button", "Change", GameState::Playing, Pointer::Touch, kOnButton, true},
        {"during a shot", "Change", GameState::BlockedGame, Pointer::Mouse, kOnButton, false},
        {"paused", "Change", GameState::Pause, Pointer::Touch, kOnButton, false},
        {"another button name", "Changer", GameState::Playing, Pointer::Mouse, kOnButton, false},
        {"over another control", "Change", GameState::Playing, Pointer::Mouse, kOnOther, false},
        {"touch over another control", "Change", GameState::Playing, Pointer::Touch, kOnOther, false},
        {"off every control", "Change", GameState::Playing, Pointer::Mouse, kOnNothing, false},
    };
    for (const Release& c : cases) {
        SCOPED_TRACE(c.what);
        SwapScene scene(c.buttonName, c.state);
        scene.PressAndRelease(c.pointer, c.releasedAt);
        EXPECT_EQ(scene.log.Has("Change Ball"), c.swaps);
    }
}

TEST(ButtonMyTest, KnowsWhetherThePointerIsOverIt) {
    SwapScene scene("Change", GameState::Playing);
    auto* button = scene.world.Find("Change")->GetComponent<ButtonMy>();
    scene.world.input().MouseMove(kOnButton);
    scene.world.Frame();
    EXPECT_TRUE(button->overButton);
    scene.world.input().MouseMove(kOnOther);
    scene.world.Frame();
    EXPECT_FALSE(button->overButton);
}

} // namespace
