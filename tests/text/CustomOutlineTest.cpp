/*
 * Checks the text outline at three depths: the offsets it computes, the effects the canvas
 * collects from it, and the pixels a software renderer produces. The outline supplies eight
 * shifted copies of a label, and separately a glint that recolours chosen corners of each glyph's
 * quad. The first tests compare plain numbers; the last draws a whole world into a memory surface
 * and counts colours, so it needs no window.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/UiCanvas.h"
#include "platform/UiDrawList.h"
#include "platform/UiRectTransform.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "platform/sdl/SdlRenderer.h"
#include "text/CustomOutline.h"

namespace QuillonGames {
namespace {

using engine::Color;
using engine::Vector2;

// The offsets are compared by index, so their order counts too. With m_size 2 the diagonals lie at
// 2 on both axes and the straight ones at 2 * 1.5 = 3.
TEST(CustomOutline, EightOffsetsDiagonalFirstThenStraightAtOneAndAHalf) {
    CustomOutline outline;
    outline.m_size = 2;
    std::vector<Vector2> expected = {{2, 2}, {2, -2}, {-2, 2}, {-2, -2}, {0, 3}, {3, 0}, {-3, 0}, {0, -3}};
    std::vector<Vector2> offsets = outline.Offsets();
    ASSERT_EQ(offsets.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(offsets[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(offsets[i].y, expected[i].y) << i;
    }
}

TEST(CustomOutline, TheCanvasDrawsTheEightCopiesBeneathTheLabelInTheOutlineColour) {
    engine::World world;
    auto& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<engine::UiCanvas>();
    auto& label = world.CreateGameObject("label", &canvas.transform());
    label.AddComponent<engine::UiText>().text = "Level 7";
    auto& outline = label.AddComponent<CustomOutline>();
    outline.effectColor = {0, 0, 1, 1};

    auto items = engine::UiDrawList::Collect(world);
    ASSERT_EQ(items.size(), 1u);
    ASSERT_EQ(items[0].effects.size(), 8u);
    float scale = items[0].screenScale;
    // Index 4 is the first straight offset, (0, 1.5 * m_size). The size is left at its default
    // here, so 4.5 means a default of 3, scaled from canvas units to the screen.
    EXPECT_FLOAT_EQ(items[0].effects[4].offset.y, 4.5f * scale);
    EXPECT_EQ(items[0].effects[4].color, (Color{0, 0, 1, 1}));

    // Disabling the outline removes its effects, while the label's own draw item stays in the
    // list.
    outline.setEnabled(false);
    EXPECT_TRUE(engine::UiDrawList::Collect(world)[0].effects.empty());
}

// The glint covers the corners from vertex - width to vertex + width, wrapped around the six
// vertices of a quad.
TEST(CustomOutline, TheGlintPaintsTheSameCornersOfEveryQuad) {
    const Color plain = Color::White(), glint = Color::Red();
    struct Case {
        bool on;
        int vertex, width;
        std::vector<int> corners;
    };
    // Vertex 0 with width 1 wraps back to corner 5, vertex 7 wraps to corner 1, and width 9 covers
    // all six corners.
    for (const Case& c :
         {Case{false, 1, 1, {}}, Case{true, 2, 0, {2}}, Case{true, 0, 1, {5, 0, 1}},
          Case{true, 5, 1, {4, 5, 0}}, Case{true, 7, 0, {1}}, Case{true, 0, 9, {0, 1, 2, 3, 4, 5}}}) {
        SCOPED_TRACE(::testing::Message() << "vertex " << c.vertex << " width " << c.width);
        CustomOutline outline;
        outline.glintEffect = c.on;
        outline.glintVertex = c.vertex;
        outline.glintWidth = c.width;
        outline.glintColor = glint;
        // Two quads of six vertices, to show that the second is painted like the first.
        std::vector<Color> colors(12, plain);
        outline.ModifyVertexColors(colors);
        for (size_t i = 0; i < colors.size(); ++i) {
            bool expected =
                std::find(c.corners.begin(), c.corners.end(), static_cast<int>(i % 6)) != c.corners.end();
            EXPECT_EQ(colors[i], expected ? glint : plain) << "vertex " << i;
        }
    }
}

// Tallies pixels by colour and sums their rows, so the mean row tells where a colour sits. Rows
// count downwards, so a smaller mean is higher up. With no pixels the mean is 0 instead of a
// division by zero.
struct Ink {
    int red = 0, white = 0;
    double redRows = 0, whiteRows = 0;
    double RedY() const { return red ? redRows / red : 0; }
    double WhiteY() const { return white ? whiteRows / white : 0; }
};

// Draws a white label with the outline in a software renderer and sorts the lit pixels by colour.
Ink DrawLabel(bool glint, int glintVertex, int glintWidth) {
    engine::World world;
    auto& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<engine::UiCanvas>();
    auto& label = world.CreateGameObject("label", &canvas.transform());
    auto& text = label.AddComponent<engine::UiText>();
    // The letter H has as much ink in its upper half as in its lower, so the mean rows compare
    // fairly.
    text.text = "HHHH";
    text.fontSize = 80;
    text.rectTransform().setSizeDelta({400, 120});
    auto& outline = label.AddComponent<CustomOutline>();
    // Fully transparent, so the eight copies leave no ink and only the glyphs are counted.
    outline.effectColor = {0, 0, 0, 0};
    outline.glintEffect = glint;
    outline.glintVertex = glintVertex;
    outline.glintWidth = glintWidth;
    outline.glintColor = Color::Red();

    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which the pixel test
    // below relies on.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        // Scoped so that the wrapper is gone before the SDL renderer it draws with is destroyed.
        engine::SdlRenderer renderer(sdl);
        renderer.Draw(world);
    }
    // SDL may queue draw commands; presenting carries them out, so the surface must not be read
    // earlier.
    SDL_RenderPresent(sdl);
    Ink ink;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) {
            // Rows are pitch bytes apart, which may be more than width * 4.
            const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
            // Pixels with a green value from 60 to 200 are blends and count as neither colour.
            if (p[0] > 200 && p[1] < 60) {
                ++ink.red;
                ink.redRows += y;
            } else if (p[0] > 200 && p[1] > 200) {
                ++ink.white;
                ink.whiteRows += y;
            }
        }
    // The software renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return ink;
}

TEST(CustomOutline, TheWindowPaintsTheGlintIntoTheGlyphs) {
    // Vertex 0 with width 9 would paint every corner, so the absence of red is due to the switch
    // alone.
    Ink plain = DrawLabel(false, 0, 9);
    EXPECT_GT(plain.white, 500);
    EXPECT_EQ(plain.red, 0);

    Ink full = DrawLabel(true, 0, 9);
    EXPECT_GT(full.red, 500);
    // Allows under 2 percent of stray white.
    EXPECT_LT(full.white, full.red / 50);

    // Corners 5, 0 and 1 are the glyphs' upper corners: the glint sits at their top.
    Ink top = DrawLabel(true, 0, 1);
    EXPECT_GT(top.red, 100);
    EXPECT_GT(top.white, 100);
    EXPECT_LT(top.RedY(), top.WhiteY());
}

} // namespace
} // namespace QuillonGames
