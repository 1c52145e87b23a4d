/*
 * Checks how a 540x960 logical screen is fitted into windows of several sizes, and which screen
 * size PlayArea picks for a window. LetterboxFit compares the computed scale and viewport with
 * worked numbers. LetterboxMapping instead takes the viewport from the fit and sends window points
 * through ToLogical and then the camera, expecting the same world corners at each size. The
 * PlayArea test stands apart and uses neither the fit nor the camera.
 */
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/PlayArea.h"
#include "platform/World.h"
#include "platform/sdl/SdlLetterbox.h"

namespace engine {
namespace {

// The mapping suite reads just width and height, so the scale and viewport in its rows have no
// effect.
struct Fit {
    int width, height;
    float scale;
    Rect viewport;
};

class LetterboxFit : public ::testing::TestWithParam<Fit> {};

TEST_P(LetterboxFit, KeepsTheLogicalScreenCentredAndWhole) {
    const Fit& f = GetParam();
    // The smaller of the two ratios wins. For 1280x720 they are 2.37 and 0.75, so the screen
    // becomes 405x720 and each side bar is (1280 - 405) / 2 = 437.5 wide.
    auto box = SdlLetterbox::Fit(f.width, f.height, 540, 960);
    EXPECT_FLOAT_EQ(box.scale(), f.scale);
    EXPECT_NEAR(box.viewport().x, f.viewport.x, 1e-3);
    EXPECT_NEAR(box.viewport().y, f.viewport.y, 1e-3);
    EXPECT_NEAR(box.viewport().width, f.viewport.width, 1e-3);
    EXPECT_NEAR(box.viewport().height, f.viewport.height, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, LetterboxFit,
                         ::testing::Values(Fit{540, 960, 1, {0, 0, 540, 960}},
                                           Fit{1080, 1920, 2, {0, 0, 1080, 1920}},
                                           Fit{1280, 720, 0.75f, {437.5f, 0, 405, 720}},
                                           Fit{600, 1300, 600 / 540.0f, {0, 116.6667f, 600, 1066.6667f}}),
                         [](const auto& info) {
                             // Test names must be unique within a suite and free of punctuation;
                             // this gives names such as 1280x720.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

class LetterboxMapping : public ::testing::TestWithParam<Fit> {};

TEST_P(LetterboxMapping, WindowPointsReachTheSameWorldPointsAtEverySize) {
    World world;
    auto& cameraObject = world.CreateGameObject("Main Camera");
    // Placed off the origin, so that a mapping which ignored the camera's position would miss the
    // expected centre.
    cameraObject.transform().setPosition({0.5f, 2, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    auto box = SdlLetterbox::Fit(GetParam().width, GetParam().height, 540, 960);
    Rect v = box.viewport();
    // Window point to logical point to world point, the route a click takes.
    auto toWorld = [&](float x, float y) {
        return camera.ScreenToWorldPoint(Vector3(box.ToLogical({x, y}))).xy();
    };
    Rect seen = camera.WorldRect();

    Vector2 centre = toWorld(v.x + v.width / 2, v.y + v.height / 2);
    EXPECT_NEAR(centre.x, 0.5f, 1e-4);
    EXPECT_NEAR(centre.y, 2.0f, 1e-4);
    // The viewport's top-left corner is the world's upper-left; window y runs down.
    Vector2 topLeft = toWorld(v.x, v.y);
    EXPECT_NEAR(topLeft.x, seen.x, 1e-3);
    EXPECT_NEAR(topLeft.y, seen.yMax(), 1e-3);
    Vector2 bottomRight = toWorld(v.xMax(), v.yMax());
    EXPECT_NEAR(bottomRight.x, seen.xMax(), 1e-3);
    EXPECT_NEAR(bottomRight.y, seen.y, 1e-3);
    // A click in a bar lands on the nearest edge of the screen.
    Vector2 inBar = box.ToLogical({0, 0});
    // Logical y runs up, so the window's top is 960. At 1280x720 the raw x would be -437.5 / 0.75,
    // about -583, and is clamped to 0.
    EXPECT_EQ(inBar.x, 0);
    EXPECT_EQ(inBar.y, 960);
    // Logical to output and back is the identity.
    Vector2 logical{123, 456};
    // The point lies inside the logical screen, so the clamping in ToLogical leaves it alone.
    Vector2 back = box.ToLogical(box.ToOutput(logical));
    EXPECT_NEAR(back.x, logical.x, 1e-3);
    EXPECT_NEAR(back.y, logical.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, LetterboxMapping,
                         ::testing::Values(Fit{540, 960, 1, {}}, Fit{1080, 1920, 2, {}},
                                           Fit{1280, 720, 0.75f, {}}, Fit{600, 1300, 1, {}}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// Scenes are made for 9:16: wider windows get a 9:16 screen of their height (bars at the sides),
// taller ones keep their shape; an empty window still gets a screen.
TEST(PlayArea, WiderWindowsGetANineBySixteenScreenTallerOnesTheirOwn) {
    struct Case {
        int width, height;
        ScreenSize screen;
    };
    // Widths round to the nearest pixel: 1080 * 9 / 16 = 607.5 gives 608, and 600 gives 337.5, so
    // 338. A window one pixel too wide, 541x960, already falls back to 540.
    for (Case c : {Case{540, 960, {540, 960}}, Case{1080, 1920, {1080, 1920}}, Case{1280, 720, {405, 720}},
                   Case{1920, 1080, {608, 1080}}, Case{800, 600, {338, 600}}, Case{540, 1200, {540, 1200}},
                   Case{540, 1260, {540, 1260}}, Case{541, 960, {540, 960}}, Case{0, 0, {1, 1}}}) {
        ScreenSize screen = PlayArea(c.width, c.height);
        EXPECT_EQ(screen, c.screen) << c.width << "x" << c.height << " gave " << screen.width << "x"
                                    << screen.height;
    }
}

} // namespace
} // namespace engine
