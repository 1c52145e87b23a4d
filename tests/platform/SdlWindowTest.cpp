// End to end: a real window on SDL's offscreen video driver renders a small scene and writes a
// screenshot. Skipped where that driver is not available.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/OffscreenVideo.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/PlayArea.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRectTransform.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "platform/sdl/SdlWindow.h"

namespace engine {
namespace {

// One flat, fully opaque colour, so a screenshot pixel inside the sprite can be compared exactly,
// with no blending against the background.
std::shared_ptr<const Sprite> Solid(std::uint8_t r, std::uint8_t g, std::uint8_t b, int size = 50) {
    return std::make_shared<Sprite>(
        "solid", size, size,
        std::vector<std::uint32_t>(static_cast<size_t>(size * size), Sprite::Pack(r, g, b, 255)));
}

void AddSprite(World& world, Vector3 at, std::shared_ptr<const Sprite> sprite, float rotation = 0) {
    auto& object = world.CreateGameObject("sprite");
    object.transform().setPosition(at);
    object.transform().setRotation(rotation);
    object.AddComponent<SpriteRenderer>().sprite = std::move(sprite);
}

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override { USE_OFFSCREEN_VIDEO_OR_SKIP(); }
    // The hint is global to the process, so it is reset here to keep later tests from getting the
    // offscreen driver. GoogleTest calls TearDown for skipped tests too.
    void TearDown() override { SDL_ResetHint(SDL_HINT_VIDEODRIVER); }
};

TEST_F(SdlWindowTest, RendersFramesAndWritesAScreenshotOfTheWindowSize) {
    WorldConfig config;
    config.headless = false;
    World world(config);
    auto& camera = world.CreateGameObject("Main Camera");
    camera.setTag("MainCamera");
    // As bytes this is 26, 51, 153 (0.1 x 255 = 25.5, rounded up), the background colour expected
    // at pixel (5, 5) below.
    camera.AddComponent<Camera>().backgroundColor = Color{0.1f, 0.2f, 0.6f, 1};
    AddSprite(world, {-1, 1, 0}, Solid(230, 40, 40));
    AddSprite(world, {1, -1, 0}, Solid(40, 220, 60), 30);
    auto& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<UiCanvas>();
    auto& label = world.CreateGameObject("Label", &canvas.transform());
    auto& text = label.AddComponent<UiText>();
    text.text = "Score 1234";
    text.fontSize = 40;
    text.color = Color{1, 1, 0.3f, 1};
    label.GetComponent<UiRectTransform>()->setSizeDelta({400, 80});
    auto& bar = world.CreateGameObject("Bar", &canvas.transform());
    bar.AddComponent<UiImage>().color = Color{1, 0.6f, 0, 1};
    bar.GetComponent<UiRectTransform>()->setAnchoredPosition({0, -300});

    SdlWindowOptions options;
    options.audio = false;
    options.vsync = false;
    options.softwareRenderer = true;
    auto window = SdlWindow::Create(world, options);
    ASSERT_NE(window, nullptr);
    world.time().setTargetFrameRate(0);
    for (int i = 0; i < 3; ++i)
        world.Frame(window->StartFrame());

    auto path = std::filesystem::temp_directory_path() / "bubblecub_window_test.png";
    ASSERT_TRUE(window->SaveScreenshot(path.string()));
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr);
    // The PNG loader picks its own pixel format. After this conversion red is in the lowest byte
    // and alpha in the highest, so masking with 0xffffff drops the alpha and leaves a value
    // comparable with Sprite::Pack.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    std::set<std::uint32_t> colours;
    // Samples every fourth pixel in both directions, 135 x 240 points, which is enough to count
    // the colours.
    for (int y = 0; y < shot->h; y += 4)
        for (int x = 0; x < shot->w; x += 4)
            colours.insert(static_cast<const std::uint32_t*>(shot->pixels)[y * (shot->pitch / 4) + x] &
                           0xffffff);
    // The pitch is the length of a row in bytes and may include padding, so rows are stepped by
    // pitch / 4 pixels and not by the width.
    auto at = [&](int x, int y) {
        return static_cast<const std::uint32_t*>(shot->pixels)[y * (shot->pitch / 4) + x];
    };
    // Background, both sprites where the camera puts them, the bar, the text.
    EXPECT_EQ(at(5, 5) & 0xffffff, Sprite::Pack(26, 51, 153, 0));
    // The sprite at (-1, 1) shows left of and above the centre (270, 480): world y grows upward,
    // screen y downward.
    EXPECT_EQ(at(270 - 71, 480 - 71) & 0xffffff, Sprite::Pack(230, 40, 40, 0));
    EXPECT_EQ(at(270 + 71, 480 + 71) & 0xffffff, Sprite::Pack(40, 220, 60, 0));
    // An anchored y of -300 puts the bar 300 pixels below the centre.
    EXPECT_EQ(at(270, 480 + 300) & 0xffffff, Sprite::Pack(255, 153, 0, 0));
    // The text has no pixel of its own to check, since its glyphs depend on the font; it is only
    // counted among the colours.
    EXPECT_GE(colours.size(), 5u);
    SDL_FreeSurface(shot);
    std::filesystem::remove(path);
}

// A scene lays itself out for the window's shape when it is built: a landscape window gets a
// 9:16 screen of its height; a resize letterboxes the scene as it is, and the next scene built
// takes the new shape.
TEST_F(SdlWindowTest, EverySceneIsBuiltForTheWindowsShapeOfTheMoment) {
    WorldConfig config;
    config.headless = false;
    World world(config);
    std::vector<ScreenSize> built;
    // The builder only records the screen size it finds. It runs when the scene is loaded, so the
    // list stays empty until LoadSceneNow.
    world.RegisterScene("s", [&](World& w) { built.push_back({w.screen().width(), w.screen().height()}); });
    SdlWindowOptions options;
    options.width = 1280;
    options.height = 720;
    options.audio = false;
    options.vsync = false;
    options.softwareRenderer = true;
    auto window = SdlWindow::Create(world, options);
    ASSERT_NE(window, nullptr);
    // 720 x 9 / 16 = 405, the width of a 9:16 screen as high as the window. The rest, 1280 - 405 =
    // 875, is split into two bars of 437.5.
    EXPECT_EQ((ScreenSize{world.screen().width(), world.screen().height()}), (ScreenSize{405, 720}));
    Rect bars = window->letterbox().viewport();
    EXPECT_NEAR(bars.x, (1280 - 405) / 2.0f, 1) << "bars at the sides";

    SDL_Window* sdlWindow = nullptr;
    // Looks the SDL window up by its title, trying the small ids SDL hands out from 1; ids without
    // a window give null and are passed over.
    for (Uint32 id = 1; id < 64 && !sdlWindow; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id); w && std::string(SDL_GetWindowTitle(w)) == options.title)
            sdlWindow = w;
    ASSERT_NE(sdlWindow, nullptr);
    SDL_SetWindowSize(sdlWindow, 540, 1200);
    // A whole frame runs after the resize, so the next check shows that neither the resize nor a
    // frame changes the screen of a scene that is already built.
    world.Frame(0.016f);
    EXPECT_EQ(world.screen().height(), 720) << "the scene already built keeps its screen";
    world.LoadSceneNow("s");
    ASSERT_EQ(built.size(), 1u);
    // 540x1200 is taller than 9:16, which would be 540x960. The new screen takes the whole window,
    // so the viewport starts at x = 0 with no side bars.
    EXPECT_EQ(built[0], (ScreenSize{540, 1200})) << "the next scene is built for the tall window";
    EXPECT_NEAR(window->letterbox().viewport().x, 0, 0.5f);
}

} // namespace
} // namespace engine
