#include "platform/sdl/SdlWindow.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PlayArea.h"
#include "platform/World.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"

namespace engine {

namespace {

// Frames drawn at the full rate after the last thing that happened, so that what one frame set
// going (through an Update that waits for a state, say) is not left waiting for a timer.
constexpr int kBusyFramesAfterActivity = 30;

constexpr unsigned kGlRenderer = 0x1F01; // GL_RENDERER

/// The OpenGL implementation's own name, "" when the renderer is not OpenGL.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

/// True when OpenGL can only be drawn by the processor, known without loading it: a Linux
/// desktop without a graphics device (a server, a container, a virtual display) gets Mesa's
/// software rasteriser, which alone takes tens of megabytes to load.
bool NoGraphicsDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code error;
    return !std::filesystem::exists("/dev/dri", error);
#else
    return false;
#endif
}

/// Mesa's and others' rasterisers that run on the processor.
bool DrawnInSoftware(const std::string& glRenderer) {
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"})
        if (glRenderer.find(soft) != std::string::npos) return true;
    return false;
}

} // namespace

SdlWindow::SdlWindow(World& world) : world_(world) {}

std::unique_ptr<SdlWindow> SdlWindow::Create(World& world, const SdlWindowOptions& options) {
    std::unique_ptr<SdlWindow> window(new SdlWindow(world));
    if (!window->Open(options)) return nullptr;
    window->Hook(options);
    return window;
}

SDL_Renderer* SdlWindow::AcceleratedRenderer(bool vsync) {
    // A driver chosen on purpose (SDL_RENDER_DRIVER) is kept.
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (chosen && std::strcmp(chosen, "software") == 0) return nullptr;
    if (!chosen && NoGraphicsDevice()) {
        Log::Debug("No graphics device: drawing with SDL's software renderer");
        return nullptr;
    }
    // A software OpenGL would start a raster thread per core; one is plenty for a 2D game.
    setenv("LP_NUM_THREADS", "0", 0);
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window_.get(), -1, flags);
    if (!renderer) {
        Log::Debug(std::string("No accelerated renderer, drawing in software: ") + SDL_GetError());
        return nullptr;
    }
    std::string gl = GlRendererName(renderer);
    if (!DrawnInSoftware(gl) || chosen) return renderer;
    // Drawing the changed parts of the window's own pixels costs far less than a software
    // OpenGL composing whole frames.
    Log::Debug("OpenGL is drawn in software (" + gl + "): using SDL's software renderer");
    SDL_DestroyRenderer(renderer);
    return nullptr;
}

bool SdlWindow::Open(const SdlWindowOptions& options) {
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("No video: ") + SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    // Gamepads are welcome, not needed.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        controllersStarted_ = true;
    else
        Log::Info(std::string("No gamepads: ") + SDL_GetError());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(1, options.width), std::max(1, options.height), flags));
    if (!window_) {
        Log::Error(std::string("Window not created: ") + SDL_GetError());
        return false;
    }
    SetIcon(options.icon);
    if (!options.softwareRenderer) renderer_.reset(AcceleratedRenderer(options.vsync));
    if (!renderer_) {
        // The window's pixels stay in memory, with no OpenGL behind them.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer_) {
        Log::Error(std::string("Renderer not created: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // The software renderer may claim vsync (after an accelerated one asked for it), but
        // its window surface is handed over at once: the pacer keeps the rate then.
        vsync_ = !software_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    redrawEveryFrame_ = options.redrawEveryFrame;
    drawer_ = std::make_unique<SdlRenderer>(renderer_.get());
    return true;
}

void SdlWindow::SetIcon(const std::string& sprite) {
    auto picture = sprite.empty() ? nullptr : world_.assets().LoadSprite(sprite);
    if (!picture) return;
    // SDL copies the pixels; the surface only borrows the sprite's for this call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(picture->Pixels().data()), picture->Width(), picture->Height(), 32,
        picture->Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_.get(), surface);
    SDL_FreeSurface(surface);
}

void SdlWindow::Hook(const SdlWindowOptions& options) {
    FitScreen();
    // A scene lays itself out once, as it is built: the shape the window has then is its shape;
    // a resize in between letterboxes the scene as it is.
    sceneLoading_ = world_.SceneLoading.Add([this](const std::string&) { FitScreen(); });
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_.get()), &dpi, nullptr, nullptr) == 0 && dpi > 0)
        world_.screen().SetDpi(dpi);
    input_ = std::make_unique<SdlInput>(world_, window_.get(), [this] { return letterbox(); });
    input_->onToggleFullscreen = [this] { ToggleFullscreen(); };
    input_->onScreenLost = [this](bool texturesLost) {
        if (texturesLost)
            drawer_->Reset();
        else
            drawer_->Invalidate();
    };
    world_.input().SetPoller([this](Input& input) { input_->Poll(input); });
    world_.SetRenderer([this](World&) { DrawIfChanged(); });
    world_.audio().muted = options.mute;
    if (options.audio)
        if (auto audio = SdlAudio::Open()) world_.audio().SetBackend(std::move(audio));
    pacer_.StartFrame();
}

void SdlWindow::FitScreen() {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    ScreenSize screen = PlayArea(width, height);
    world_.screen().SetSize(screen.width, screen.height);
}

SdlWindow::~SdlWindow() {
    world_.SceneLoading.Remove(sceneLoading_);
    if (drawer_) {
        world_.SetRenderer(nullptr);
        world_.input().SetPoller(nullptr);
        // The mixer closes with the window; the world keeps a silent recorder.
        if (!world_.audio().recording()) world_.audio().SetBackend(std::make_unique<RecordingAudioBackend>());
    }
    input_.reset();
    drawer_.reset();
    renderer_.reset();
    window_.reset();
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::quitRequested() const {
    return (input_ && input_->quitRequested()) || world_.application().quitRequested();
}

float SdlWindow::StartFrame() {
    return static_cast<float>(pacer_.StartFrame());
}

void SdlWindow::WaitForNextFrame() {
    int fps = world_.time().targetFrameRate();
    double period = fps > 0 ? 1.0 / fps : 0;
    double due = world_.SecondsUntilDue();
    bool active = presented_ || input_->polledEvents() || due == 0;
    quietFrames_ = active ? 0 : quietFrames_ + 1;
    // Never faster than the frame rate: what is due within a frame waits for the next one.
    if (quietFrames_ <= kBusyFramesAfterActivity || due <= period) {
        // A present that waited for the display's refresh has kept the rate already.
        if (presented_ && vsync_ && pacer_.SinceFrameStart() >= period / 2)
            pacer_.FollowDisplay();
        else
            pacer_.WaitForDeadline(period);
        return;
    }
    pacer_.WaitForEvent(std::min(due, static_cast<double>(world_.time().maximumDeltaTime())));
}

bool SdlWindow::DrawIfChanged() {
    presented_ = false;
    if (redrawEveryFrame_) {
        DrawAll();
        return true;
    }
    drawer_->Compose(world_);
    if (drawer_->damage().empty()) return false;
    drawer_->DrawComposed(software_);
    Present();
    return true;
}

void SdlWindow::DrawAll() {
    drawer_->Draw(world_);
    SDL_RenderPresent(renderer_.get());
    presented_ = true;
    ++framesPresented_;
}

void SdlWindow::Present() {
    presented_ = true;
    ++framesPresented_;
    const auto& damage = drawer_->damage();
    int width = 0, height = 0;
    OutputSize(width, height);
    bool whole = damage.size() == 1 && damage[0].w >= width && damage[0].h >= height;
    if (!software_ || whole) {
        SDL_RenderPresent(renderer_.get());
        return;
    }
    // Only the damaged rectangles of the window's pixels go to the screen.
    SDL_RenderFlush(renderer_.get());
    SDL_UpdateWindowSurfaceRects(window_.get(), damage.data(), static_cast<int>(damage.size()));
}

void SdlWindow::UseOwnBlender(bool on) {
    drawer_->UseOwnBlender(on);
}

long SdlWindow::ownBlendedCopies() const {
    return drawer_->blender().copies();
}

bool SdlWindow::ReadPixels(std::vector<std::uint32_t>& pixels, int& width, int& height) const {
    OutputSize(width, height);
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    return SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(),
                                width * 4) == 0;
}

bool SdlWindow::SaveScreenshot(const std::string& path) {
    drawer_->Draw(world_);
    int width = 0, height = 0;
    OutputSize(width, height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        Log::Error(std::string("Screenshot failed: ") + SDL_GetError());
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ABGR8888, surface->pixels,
                                   surface->pitch) == 0 &&
              IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::Error("Screenshot not written: " + path + ": " + SDL_GetError());
    SDL_FreeSurface(surface);
    SDL_RenderPresent(renderer_.get());
    return ok;
}

void SdlWindow::ToggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::OutputSize(int& width, int& height) const {
    if (SDL_GetRendererOutputSize(renderer_.get(), &width, &height) != 0)
        SDL_GetWindowSize(window_.get(), &width, &height);
}

SdlLetterbox SdlWindow::letterbox() const {
    int width = 0, height = 0;
    OutputSize(width, height);
    return SdlLetterbox::Fit(width, height, world_.screen().width(), world_.screen().height());
}

std::string SdlWindow::rendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_.get(), &info) == 0 ? info.name : "";
}

} // namespace engine
