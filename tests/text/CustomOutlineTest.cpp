#include <gtest/gtest.h>

#include <vector>

#include "platform/UiCanvas.h"
#include "platform/UiDrawList.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "text/CustomOutline.h"

namespace QuillonGames {
namespace {

using engine::Color;
using engine::Vector2;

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
    EXPECT_FLOAT_EQ(items[0].effects[4].offset.y, 4.5f * scale);
    EXPECT_EQ(items[0].effects[4].color, (Color{0, 0, 1, 1}));

    outline.setEnabled(false);
    EXPECT_TRUE(engine::UiDrawList::Collect(world)[0].effects.empty());
}

TEST(CustomOutline, TheGlintPaintsTheSameCornersOfEveryQuad) {
    const Color plain = Color::White(), glint = Color::Red();
    struct Case {
        bool on;
        int vertex, width;
        std::vector<int> corners;
    };
    for (const Case& c :
         {Case{false, 1, 1, {}}, Case{true, 2, 0, {2}}, Case{true, 0, 1, {5, 0, 1}},
          Case{true, 5, 1, {4, 5, 0}}, Case{true, 7, 0, {1}}, Case{true, 0, 9, {0, 1, 2, 3, 4, 5}}}) {
        SCOPED_TRACE(::testing::Message() << "vertex " << c.vertex << " width " << c.width);
        CustomOutline outline;
        outline.glintEffect = c.on;
        outline.glintVertex = c.vertex;
        outline.glintWidth = c.width;
        outline.glintColor = glint;
        std::vector<Color> colors(12, plain);
        outline.ModifyVertexColors(colors);
        for (size_t i = 0; i < colors.size(); ++i) {
            bool expected =
                std::find(c.corners.begin(), c.corners.end(), static_cast<int>(i % 6)) != c.corners.end();
            EXPECT_EQ(colors[i], expected ? glint : plain) << "vertex " << i;
        }
    }
}

} // namespace
} // namespace QuillonGames
