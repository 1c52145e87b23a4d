// One rendered frame of a full board: 500 bubble sprites, a HUD canvas with texts and images and
// an aim line of dots, drawn by the software renderer into a 540×960 offscreen window.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/Camera.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiOutline.h"
#include "platform/UiRectTransform.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "platform/sdl/SdlWindow.h"

namespace {

using namespace engine;

// Paints a disc that darkens towards its rim. The distance d is in units of 32 pixels from the
// centre: the corner pixel has d of about 1.39 and gets alpha 0, while the middle of an edge has
// about 0.98 and stays opaque. Even at the corner the shade factor is about 0.44, so the cast
// never sees a negative number.
std::shared_ptr<const Sprite> Bubble(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    constexpr int kSize = 64;
    std::vector<std::uint32_t> pixels(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float d = std::hypot(x - 31.5f, y - 31.5f) / 32;
            auto shade = [d](std::uint8_t c) { return static_cast<std::uint8_t>(c * (1 - 0.4f * d)); };
            pixels[static_cast<size_t>(y * kSize + x)] =
                Sprite::Pack(shade(r), shade(g), shade(b), d < 1 ? 255 : 0);
        }
    return std::make_shared<Sprite>("bubble", kSize, kSize, std::move(pixels), 128);
}

void BuildBoard(World& world) {
    auto& camera = world.CreateGameObject("Main Camera");
    camera.setTag("MainCamera");
    camera.AddComponent<Camera>();
    // The sprites are made once and shared by the balls and the canvas icons, so no pixels are
    // built per object.
    std::shared_ptr<const Sprite> colours[] = {Bubble(230, 60, 60),  Bubble(60, 120, 230),
                                               Bubble(70, 200, 90),  Bubble(240, 210, 60),
                                               Bubble(170, 80, 210), Bubble(240, 140, 40)};
    for (int i = 0; i < 500; ++i) {
        int row = i / 11, column = i % 11;
        auto& ball = world.CreateGameObject("ball");
        // Odd rows shift right by half a column, 0.35, which gives the staggered packing. Ball 12
        // is row 1, column 1 and lands at (-2.45, 5.9).
        ball.transform().setPosition({-3.5f + column * 0.7f + (row % 2) * 0.35f, 6.5f - row * 0.6f, 0});
        auto& renderer = ball.AddComponent<SpriteRenderer>();
        // As 7 leaves 1 when divided by 6, this steps through the six colours in order: ball 8
        // gets index 2.
        renderer.sprite = colours[(i * 7) % 6];
        renderer.sortingLayerName = "Balls";
    }
    auto dot = Bubble(255, 255, 255);
    for (int i = 0; i < 30; ++i) {
        auto& d = world.CreateGameObject("dot");
        // The dots form a straight line from (0, -5) to (2.9, 3.7).
        d.transform().setPosition({0.1f * i, -5.0f + 0.3f * i, 0});
        d.transform().setLocalScale({0.2f, 0.2f, 1});
        auto& renderer = d.AddComponent<SpriteRenderer>();
        renderer.sprite = dot;
        renderer.sortingLayerName = "Effects";
    }
    auto& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<UiCanvas>();
    const char* labels[] = {"Moves 25", "Score 12345", "Level 1", "3/5"};
    for (int i = 0; i < 4; ++i) {
        auto& label = world.CreateGameObject("label", &canvas.transform());
        auto& text = label.AddComponent<UiText>();
        text.text = labels[i];
        text.fontSize = 28;
        label.AddComponent<UiOutline>();
        // Dereferenced unchecked: the label must already carry a UiRectTransform here, though none
        // is added by name, so keep this after the components are added.
        auto& rect = *label.GetComponent<UiRectTransform>();
        rect.setSizeDelta({200, 40});
        rect.setAnchoredPosition({-150.0f + 100 * i, 440});
        auto& icon = world.CreateGameObject("icon", &canvas.transform());
        auto& image = icon.AddComponent<UiImage>();
        image.sprite = colours[i];
        image.type = UiImageType::Filled;
        image.fillMethod = UiFillMethod::Radial360;
        // The four icons are filled to 0.3, 0.5, 0.7 and 0.9, so each draws a different partial
        // sweep.
        image.setFillAmount(0.3f + 0.2f * i);
        icon.GetComponent<UiRectTransform>()->setAnchoredPosition({-200.0f + 130 * i, -420});
    }
}

void BM_RenderFullBoard(benchmark::State& state) {
    // SDL reads this hint when its video part starts, so it has to come before the window is
    // created. Override priority makes it win over an SDL_VIDEODRIVER set in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    WorldConfig config;
    config.headless = false;
    World world(config);
    BuildBoard(world);
    SdlWindowOptions options;
    options.softwareRenderer = true;
    // With vsync on, drawing could wait for the display and the timing would show its refresh
    // rate.
    options.vsync = false;
    options.audio = false;
    // The window is made from the world and declared after it, so it is destroyed first.
    auto window = SdlWindow::Create(world, options);
    if (!window) {
        state.SkipWithError("no offscreen video driver");
        return;
    }
    // The world steps once before the timing and not again, so each iteration draws the same scene
    // and only drawing is measured.
    world.Frame(1 / 60.0f);
    for (auto _ : state)
        window->DrawAll();
    state.SetLabel(window->rendererName());
}
BENCHMARK(BM_RenderFullBoard)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
