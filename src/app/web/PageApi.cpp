// What the page (and the browser test) may ask the running game, called from JS with ccall.
// Points are in canvas pixels (the renderer's output), top-left origin.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>

#include "app/Runner.h"
#include "app/web/BrowserDriver.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/UiRectTransform.h"
#include "platform/World.h"
#include "platform/sdl/SdlLetterbox.h"
#include "progress/LevelsMap.h"
#include "progress/MapLevel.h"

namespace {

engine::World* RunningWorld() {
    BrowserDriver* driver = BrowserDriver::Running();
    return driver ? driver->runner().world() : nullptr;
}

// "x,y" in canvas pixels of a point of the logical screen; "" when there is none.
const char* CanvasPoint(engine::World& world, engine::Vector2 screen) {
    static std::string text;
    int width = 0, height = 0;
    emscripten_get_canvas_element_size("#canvas", &width, &height);
    auto box = engine::SdlLetterbox::Fit(width, height, world.screen().width(), world.screen().height());
    engine::Vector2 output = box.ToOutput(screen);
    text = std::to_string(output.x) + "," + std::to_string(output.y);
    return text.c_str();
}

} // namespace

extern "C" {

/// Name of the scene on screen ("map", "game"); "" when the game is not running.
EMSCRIPTEN_KEEPALIVE const char* bubblecub_scene() {
    engine::World* world = RunningWorld();
    return world ? world->ActiveSceneName().c_str() : "";
}

/// Frames run so far; -1 when the game is not running.
EMSCRIPTEN_KEEPALIVE int bubblecub_frames() {
    BrowserDriver* driver = BrowserDriver::Running();
    return driver ? static_cast<int>(driver->frames()) : -1;
}

/// "fingers,mouse": fingers that went down and mouse presses seen so far.
EMSCRIPTEN_KEEPALIVE const char* bubblecub_presses() {
    static std::string text;
    BrowserDriver* driver = BrowserDriver::Running();
    text = driver ? std::to_string(driver->fingersDown()) + "," + std::to_string(driver->mousePresses()) : "";
    return text.c_str();
}

/// "won" or "lost" once the autoplay's level is over, also after the run has ended; "" before,
/// or without the autoplay.
EMSCRIPTEN_KEEPALIVE const char* bubblecub_autoplay_outcome() {
    static std::string outcome;
    outcome = BrowserDriver::AutoplayOutcome();
    return outcome.c_str();
}

/// 1 when map level `number` is locked, 0 when open, -1 when the map does not show it.
EMSCRIPTEN_KEEPALIVE int bubblecub_level_locked(int number) {
    MapLevel* level = LevelsMap::Instance() ? LevelsMap::Instance()->GetLevel(number) : nullptr;
    return level ? (level->IsLocked ? 1 : 0) : -1;
}

/// Canvas point of map level `number`'s marker; "" when the map does not show it.
EMSCRIPTEN_KEEPALIVE const char* bubblecub_marker_point(int number) {
    engine::World* world = RunningWorld();
    MapLevel* level = LevelsMap::Instance() ? LevelsMap::Instance()->GetLevel(number) : nullptr;
    if (!world || !level || !world->mainCamera()) return "";
    return CanvasPoint(*world, world->mainCamera()->WorldToScreenPoint(level->transform().position()).xy());
}

/// Canvas point of the centre of the active UI object called `name`; "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* bubblecub_ui_point(const char* name) {
    engine::World* world = RunningWorld();
    engine::GameObject* object = world ? world->Find(name) : nullptr;
    auto* rect = object ? object->GetComponent<engine::UiRectTransform>() : nullptr;
    if (!rect || !object->activeInHierarchy()) return "";
    return CanvasPoint(*world, rect->ScreenRect().center());
}

} // extern "C"
