#include "app/web/BrowserDriver.h"

#include <SDL.h>
#include <emscripten.h>

#include "app/Autoplay.h"
#include "app/Runner.h"
#include "platform/Input.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"

namespace {

// The profile folder lives in memory; the page's Module.syncProfile copies it to IndexedDB.
void SyncProfile() {
    EM_ASM({
        if (Module.syncProfile) Module.syncProfile();
    });
}

void TellPage(int status) {
    EM_ASM(
        {
            if (Module.onGameEnded) Module.onGameEnded($0);
        },
        status);
}

} // namespace

BrowserDriver* BrowserDriver::running_ = nullptr;
std::string BrowserDriver::endedOutcome_;

std::string BrowserDriver::AutoplayOutcome() {
    if (!running_) return endedOutcome_;
    const Autoplay* bot = running_->runner_->autoplay();
    return bot ? bot->Outcome() : "";
}

BrowserDriver::BrowserDriver(RunOptions options) : runner_(std::make_unique<Runner>(std::move(options))) {}

BrowserDriver::~BrowserDriver() {
    if (running_ == this) running_ = nullptr;
}

int BrowserDriver::Start(RunOptions options) {
    if (options.headless) return Runner(std::move(options)).Run();
    // A touch is one finger, not also a mouse press.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    auto driver = std::unique_ptr<BrowserDriver>(new BrowserDriver(std::move(options)));
    if (int status = driver->runner_->BeginWindowed(); status != 0) {
        TellPage(status);
        return status;
    }
    driver->runner_->world()->store().saved.Add(SyncProfile);
    // A page cannot close: quitting would only freeze the game on its last frame.
    driver->runner_->world()->application().SetCanQuit(false);
    running_ = driver.release(); // the page owns it from here on; Frame() ends it
    // 0 fps: the browser's animation frame; no simulated infinite loop, so main returns normally.
    emscripten_set_main_loop_arg(&BrowserDriver::FrameCallback, running_, 0, false);
    return 0;
}

void BrowserDriver::FrameCallback(void* driver) {
    static_cast<BrowserDriver*>(driver)->Frame();
}

void BrowserDriver::CountPresses() {
    const engine::Input& input = runner_->world()->input();
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.GetTouch(i).phase == engine::TouchPhase::Began) ++fingersDown_;
    if (input.GetMouseButtonDown(0)) ++mousePresses_;
}

void BrowserDriver::Frame() {
    if (runner_->WindowedFrame()) {
        ++frames_;
        CountPresses();
        return;
    }
    emscripten_cancel_main_loop();
    endedOutcome_ = AutoplayOutcome();
    int status = runner_->EndWindowed();
    delete this;
    TellPage(status);
}
