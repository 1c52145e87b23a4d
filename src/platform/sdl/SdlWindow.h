#pragma once
// The game's window on SDL2: a resizable, HiDPI-aware window (540×960 portrait by default) with
// the logical screen letterboxed inside, an accelerated renderer (SDL's software renderer when
// there is none, or when the accelerated one is itself drawn in software), the world's renderer
// and input poller, and SDL audio (silent when there is no device).
//
// The world's render step draws only when the picture changed, and then on the software
// renderer only the changed parts. How a runner drives it, one frame at a time:
//
//     engine::SdlWindowOptions options;          // width, height, fullscreen, title, mute, ...
//     auto window = engine::SdlWindow::Create(world, options);
//     if (!window) { /* no video: logged; run headless or exit */ }
//     while (!window->quitRequested()) {
//         world.Frame(window->StartFrame());   // polls input, draws what changed
//         window->WaitForNextFrame();          // the native loop only; a browser calls back
//     }
//     world.SendApplicationQuit();   // then flush the store
//     window.reset();                // before the World goes away
//
// Create sets world.screen() to the logical screen for the window's shape (PlayArea), again
// before every scene is built, and on the world
// SetRenderer and input().SetPoller; the audio backend replaces the recording one only when the
// device opened. quitRequested() is true after the window was closed or application().Quit().

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/SdlFramePacer.h"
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
    /// Draws every frame whole, changed or not (to compare against, and to measure).
    bool redrawEveryFrame = false;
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
    /// A frame starts: the seconds since the previous one started, the frame time to pass to
    /// World::Frame.
    float StartFrame();
    /// Waits until the next frame is due: at the target frame rate while anything moves, was
    /// drawn or was touched, otherwise until an input event or the world's next timed event
    /// (at most the longest frame the game clock takes, so game time keeps up with the clock).
    void WaitForNextFrame();
    /// Draws the world as it is now and writes the frame to a PNG file; false (logged) on failure.
    bool SaveScreenshot(const std::string& path);
    /// Draws the world where it changed since the last frame drawn, and shows it; false when
    /// nothing changed (nothing drawn, nothing presented). The world's render step calls this.
    bool DrawIfChanged();
    /// Draws the whole world and shows it.
    void DrawAll();
    /// Frames that drew and presented something, since the window opened.
    long framesPresented() const { return framesPresented_; }
    /// Switches between a window and desktop fullscreen (F11).
    void ToggleFullscreen();
    /// Output size in pixels (more than the window's points on HiDPI screens).
    void OutputSize(int& width, int& height) const;
    /// The current fit of the logical screen in the output.
    SdlLetterbox letterbox() const;
    /// Name of the SDL renderer in use ("software", "opengl", ...).
    std::string rendererName() const;
    /// Off: SDL draws every copy, the game's own blender none (to compare against).
    void UseOwnBlender(bool on);
    /// Copies the game's own blender drew since the window opened.
    long ownBlendedCopies() const;
    /// The renderer's own pixels of the last frame (ABGR8888, top row first), to compare frames.
    bool ReadPixels(std::vector<std::uint32_t>& pixels, int& width, int& height) const;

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
    /// The accelerated renderer, unless it is drawn in software itself (then nothing, logged).
    SDL_Renderer* AcceleratedRenderer(bool vsync);
    void Hook(const SdlWindowOptions& options);
    /// The world's screen becomes the logical screen for the window's present shape.
    void FitScreen();
    void Present();

    World& world_;
    bool videoStarted_ = false;
    bool controllersStarted_ = false;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    std::unique_ptr<SdlRenderer> drawer_;
    std::unique_ptr<SdlInput> input_;
    SdlFramePacer pacer_;
    /// The renderer draws into the window's own pixels, which stay between frames.
    bool software_ = false;
    bool vsync_ = false;
    bool redrawEveryFrame_ = false;
    bool presented_ = false;
    long framesPresented_ = 0;
    /// Frames in a row in which nothing was drawn, touched or due.
    int quietFrames_ = 0;
    int sceneLoading_ = 0;
};

} // namespace engine
