#pragma once
// The game's window on SDL2: a resizable, HiDPI-aware window (540×960 portrait by default) with
// the logical screen letterboxed inside, an accelerated renderer (software when that fails), the
// world's renderer and input poller, and SDL audio (silent when there is no device).
//
// How the runner drives it:
//
//     engine::SdlWindowOptions options;          // width, height, fullscreen, title, mute, ...
//     auto window = engine::SdlWindow::Create(world, options);
//     if (!window) { /* no video: logged; run headless or exit */ }
//     while (!window->quitRequested()) {
//         world.Frame(window->NextFrameSeconds());   // polls input, renders and presents
//         if (world.time().frameCount() == frames) window->SaveScreenshot("shot.png");
//     }
//     world.SendApplicationQuit();   // then flush the store
//     window.reset();                // before the World goes away
//
// Create sets world.screen() to the logical screen size (the world config's), and on the world
// SetRenderer and input().SetPoller; the audio backend replaces the recording one only when the
// device opened. quitRequested() is true after the window was closed or application().Quit().

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/SdlLetterbox.h"

namespace engine {

class World;
class SdlInput;
class SdlRenderer;

struct SdlWindowOptions {
    /// Window size in screen points.
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    std::string title = "bubblecub";
    /// Sprite asset shown as the window's icon (taskbar, title bar); none when empty.
    std::string icon;
    /// Sets world.audio().muted.
    bool mute = false;
    /// Skips the accelerated renderer (benchmarks, screenshots on any machine).
    bool softwareRenderer = false;
    /// Waits for the display's refresh when presenting.
    bool vsync = true;
    /// Opens the audio device (off: the recording backend stays).
    bool audio = true;
};

class SdlWindow {
public:
    /// Opens the window and hooks it into the world; nullptr (logged) when there is no video.
    static std::unique_ptr<SdlWindow> Create(World& world, const SdlWindowOptions& options);
    /// Unhooks from the world and closes the window.
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// True once the window was closed or the game asked to quit.
    bool quitRequested() const;
    /// Waits until the next frame is due (the world's target frame rate) and returns the
    /// seconds since the previous call: the frame time to pass to World::Frame. Without `pace`
    /// it does not wait (the browser's animation frame keeps the rate).
    float NextFrameSeconds(bool pace = true);
    /// Draws the world as it is now and writes the frame to a PNG file; false (logged) on failure.
    bool SaveScreenshot(const std::string& path);
    /// Draws the world and presents it (the world's render step calls this).
    void RenderAndPresent();
    /// Switches between a window and desktop fullscreen (F11).
    void ToggleFullscreen();
    /// Output size in pixels (more than the window's points on HiDPI screens).
    void OutputSize(int& width, int& height) const;
    /// The current fit of the logical screen in the output.
    SdlLetterbox letterbox() const;
    /// Name of the SDL renderer in use ("software", "opengl", ...).
    std::string rendererName() const;

private:
    struct WindowDeleter {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };
    explicit SdlWindow(World& world);
    bool Open(const SdlWindowOptions& options);
    void SetIcon(const std::string& sprite);
    void Hook(const SdlWindowOptions& options);

    World& world_;
    bool videoStarted_ = false;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    std::unique_ptr<SdlRenderer> drawer_;
    std::unique_ptr<SdlInput> input_;
    Uint64 lastFrame_ = 0;
};

} // namespace engine
