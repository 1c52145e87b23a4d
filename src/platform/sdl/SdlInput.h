#pragma once
// Turns SDL events into the engine's input: the mouse as the first finger, touches, keys (Escape
// and the Android back key are the back key), window focus and minimising as the application's
// focus and pause, and closing the window as a quit request. Gamepads (SDL's game controller
// API) play as keys: A is Space, B Escape, X Tab, Start Escape, the d-pad and the left stick the
// arrows (left, right, up), the left shoulder Shift.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "platform/Input.h"
#include "platform/sdl/SdlLetterbox.h"

namespace engine {

class World;

class SdlInput {
public:
    /// `letterbox` answers the current fit of the logical screen in the window's output pixels.
    SdlInput(World& world, SDL_Window* window, std::function<SdlLetterbox()> letterbox);
    /// Closes the gamepads it opened.
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Drains SDL's queue into the world's input (called from the input step of a frame).
    void Poll(Input& input);
    /// Handles one event.
    void Handle(const SDL_Event& event, Input& input);
    bool quitRequested() const { return quit_; }
    /// True when the last Poll handled an event (the player did something, or the window did).
    bool polledEvents() const { return polled_; }
    /// Called when F11 is pressed.
    std::function<void()> onToggleFullscreen;
    /// Called when the window no longer shows what was drawn (uncovered, resized); true when the
    /// renderer lost its textures too.
    std::function<void(bool texturesLost)> onScreenLost;

    /// The engine key for an SDL key; nothing for keys the game does not use.
    static std::optional<KeyCode> MapKey(SDL_Keycode key);
    /// The key a gamepad button stands for; nothing for buttons the game does not use.
    static std::optional<KeyCode> MapButton(Uint8 button);

private:
    Vector2 WindowToLogical(float x, float y) const;
    Vector2 NormalizedToLogical(float x, float y) const;
    int FingerIndex(SDL_FingerID id);
    void HandleWindowEvent(const SDL_WindowEvent& event, Input& input);
    void HandleControllerDevice(const SDL_ControllerDeviceEvent& event);
    /// The left stick's sideways deflection as the left and right arrow keys.
    void HandleStick(const SDL_ControllerAxisEvent& event, Input& input);

    SDL_Window* window_;
    std::function<SdlLetterbox()> letterbox_;
    std::map<SDL_FingerID, int> fingers_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    /// The arrow the left stick holds down: -1 left, 1 right, 0 none.
    int stickArrow_ = 0;
    bool quit_ = false;
    bool minimized_ = false;
    bool polled_ = false;
};

} // namespace engine
