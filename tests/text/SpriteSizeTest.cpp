/*
 * Checks how SpriteSize turns its scale field into the local scale of its object, either as a
 * target size in world units or as a direct factor. Each test builds a picture object with a
 * sprite renderer, sets the fields, calls one of the two methods and compares the three axes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "text/SpriteSize.h"

namespace QuillonGames {
namespace {

using engine::Vector2;
using engine::Vector3;

void ExpectScale(const engine::Transform& t, Vector3 expected) {
    EXPECT_NEAR(t.localScale().x, expected.x, 1e-5);
    EXPECT_NEAR(t.localScale().y, expected.y, 1e-5);
    EXPECT_NEAR(t.localScale().z, expected.z, 1e-5);
}

class SpriteSizeTest : public ::testing::Test {
protected:
    SpriteSize& Picture(bool withSprite = true) {
        auto& object = world.CreateGameObject("picture");
        // Starts away from 1, so a call that changes nothing can be told from one that resets the
        // scale.
        object.transform().setLocalScale({3, 3, 3});
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        // 200 x 100 pixels at 100 pixels per unit.
        if (withSprite)
            renderer.sprite = std::make_shared<engine::Sprite>("wide", 200, 100,
                                                               std::vector<std::uint32_t>(200 * 100), 100.0f);
        return object.AddComponent<SpriteSize>();
    }

    engine::World world;
};

TEST_F(SpriteSizeTest, SetWorldSizeFitsTheSpriteToWorldUnits) {
    // The target is divided by the sprite's size: without kept proportions, {2, 3} gives 2 / 2 = 1
    // and 3 / 1 = 3. With them, {4, 9} uses 4 / 2 = 2 on both axes, although the height alone
    // would give 9. In all four cases z becomes 1.
    struct Case {
        bool keep;
        Vector2 scale;
        Vector3 expected;
    };
    // The sprite is 2 x 1 world units.
    for (Case c : {Case{true, {1, 1}, {0.5f, 0.5f, 1}}, Case{true, {4, 9}, {2, 2, 1}},
                   Case{false, {1, 1}, {0.5f, 1, 1}}, Case{false, {2, 3}, {1, 3, 1}}}) {
        SCOPED_TRACE(::testing::Message() << c.keep << " " << c.scale.x << "," << c.scale.y);
        SpriteSize& size = Picture();
        size.keepProportions = c.keep;
        size.scale = c.scale;
        size.SetWorldSize();
        ExpectScale(size.transform(), c.expected);
    }
}

TEST_F(SpriteSizeTest, SetWorldSizeWithoutASpriteChangesNothing) {
    SpriteSize& size = Picture(false);
    size.SetWorldSize();
    ExpectScale(size.transform(), {3, 3, 3});
}

TEST_F(SpriteSizeTest, SetSpriteSizeUsesTheScaleDirectly) {
    SpriteSize& size = Picture();
    size.scale = {2, 5};
    size.SetSpriteSize();
    // The sprite's size plays no part here. Proportions are kept by default, so 2 serves both axes
    // and the 5 is unused.
    ExpectScale(size.transform(), {2, 2, 1});
    size.keepProportions = false;
    size.SetSpriteSize();
    ExpectScale(size.transform(), {2, 5, 1});
}

} // namespace
} // namespace QuillonGames
