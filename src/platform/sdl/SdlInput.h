#pragma once
// Turns SDL events into the engine's input: the mouse as the first finger, touches, keys (Escape
// and the Android back key are the back key), window focus and minimising as the application's
// focus and pause, and closing the window as a quit request.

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

private:
    Vector2 WindowToLogical(float x, float y) const;
    Vector2 NormalizedToLogical(float x, float y) const;
    int FingerIndex(SDL_FingerID id);
    void HandleWindowEvent(const SDL_WindowEvent& event, Input& input);

    SDL_Window* window_;
    std::function<SdlLetterbox()> letterbox_;
    std::map<SDL_FingerID, int> fingers_;
    bool quit_ = false;
    bool minimized_ = false;
    bool polled_ = false;
};

} // namespace engine
