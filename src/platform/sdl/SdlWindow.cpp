#include "platform/sdl/SdlWindow.h"

#include <SDL_image.h>

#include <algorithm>

#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"

namespace engine {

SdlWindow::SdlWindow(World& world) : world_(world) {}

std::unique_ptr<SdlWindow> SdlWindow::Create(World& world, const SdlWindowOptions& options) {
    std::unique_ptr<SdlWindow> window(new SdlWindow(world));
    if (!window->Open(options)) return nullptr;
    window->Hook(options);
    return window;
}

bool SdlWindow::Open(const SdlWindowOptions& options) {
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("No video: ") + SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(1, options.width), std::max(1, options.height), flags));
    if (!window_) {
        Log::Error(std::string("Window not created: ") + SDL_GetError());
        return false;
    }
    SetIcon(options.icon);
    if (!options.softwareRenderer) {
        Uint32 accelerated = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, accelerated));
        if (!renderer_)
            Log::Debug(std::string("No accelerated renderer, drawing in software: ") + SDL_GetError());
    }
    // Asked for software, the window's pixels stay in memory too, with no GL behind them.
    if (options.softwareRenderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) {
        Log::Error(std::string("Renderer not created: ") + SDL_GetError());
        return false;
    }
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
    world_.screen().SetSize(world_.config().screenWidth, world_.config().screenHeight);
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_.get()), &dpi, nullptr, nullptr) == 0 && dpi > 0)
        world_.screen().SetDpi(dpi);
    input_ = std::make_unique<SdlInput>(world_, window_.get(), [this] { return letterbox(); });
    input_->onToggleFullscreen = [this] { ToggleFullscreen(); };
    world_.input().SetPoller([this](Input& input) { input_->Poll(input); });
    world_.SetRenderer([this](World&) { RenderAndPresent(); });
    world_.audio().muted = options.mute;
    if (options.audio)
        if (auto audio = SdlAudio::Open()) world_.audio().SetBackend(std::move(audio));
    lastFrame_ = SDL_GetPerformanceCounter();
}

SdlWindow::~SdlWindow() {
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
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::quitRequested() const {
    return (input_ && input_->quitRequested()) || world_.application().quitRequested();
}

float SdlWindow::NextFrameSeconds(bool pace) {
    double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    int fps = world_.time().targetFrameRate();
    if (pace && fps > 0) {
        double due = static_cast<double>(lastFrame_) + frequency / fps;
        double now = static_cast<double>(SDL_GetPerformanceCounter());
        if (now < due) SDL_Delay(static_cast<Uint32>((due - now) * 1000.0 / frequency));
    }
    Uint64 now = SDL_GetPerformanceCounter();
    float seconds = static_cast<float>(static_cast<double>(now - lastFrame_) / frequency);
    lastFrame_ = now;
    return seconds;
}

void SdlWindow::RenderAndPresent() {
    drawer_->Draw(world_);
    SDL_RenderPresent(renderer_.get());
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
