/*
 * Builds small worlds, collects their draw list and compares the component names with the expected
 * back-to-front order. Sorting goes by layer, then by order within the layer, then by creation,
 * for sprites, lines and particles alike.
 */
#include <gtest/gtest.h>

#include "platform/LineRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "platform/sdl/SdlDrawOrder.h"

namespace engine {
namespace {

// A renderer without a sprite is left out of the list, so even tests about order alone need this
// single opaque pixel.
std::shared_ptr<const Sprite> Pixel() {
    return std::make_shared<Sprite>("p", 1, 1, std::vector<std::uint32_t>{Sprite::Pack(255, 255, 255, 255)});
}

SpriteRenderer& AddSprite(World& world, const std::string& name, const std::string& layer, int order) {
    auto& renderer = world.CreateGameObject(name).AddComponent<SpriteRenderer>();
    renderer.sprite = Pixel();
    renderer.sortingLayerName = layer;
    renderer.sortingOrder = order;
    return renderer;
}

std::vector<std::string> Names(const std::vector<SdlDrawItem>& items) {
    std::vector<std::string> names;
    for (const auto& item : items)
        names.push_back(item.component->name());
    return names;
}

TEST(RenderOrder, LayerThenOrderThenCreation) {
    World world;
    AddSprite(world, "ui", "UI layer", -5);
    AddSprite(world, "ball-high", "Balls", 3);
    AddSprite(world, "ball-low", "Balls", 1);
    AddSprite(world, "background", "Background", 100);
    AddSprite(world, "ball-low-later", "Balls", 1);
    AddSprite(world, "unknown-layer", "NoSuchLayer", 0);
    // The layer outweighs the order: background comes first despite 100, ui last despite -5. An
    // unknown layer name is still drawn, here between Background and Balls, and the two sprites at
    // order 1 keep their creation order.
    EXPECT_EQ(Names(SdlDrawOrder::Collect(world)),
              (std::vector<std::string>{"background", "unknown-layer", "ball-low", "ball-low-later",
                                        "ball-high", "ui"}));
}

TEST(RenderOrder, AgreesWithTheRendererComparison) {
    World world;
    std::vector<SpriteRenderer*> all = {
        &AddSprite(world, "a", "Effects", 0), &AddSprite(world, "b", "Balls", 9),
        &AddSprite(world, "c", "Balls", 9), &AddSprite(world, "d", "Default", -2)};
    auto items = SdlDrawOrder::Collect(world);
    // Checks every pair, not just neighbours. The casts hold because this world contains sprite
    // renderers only; b and c tie on layer and order, so creation must decide.
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j)
            EXPECT_TRUE(static_cast<SpriteRenderer*>(items[j].component)
                            ->DrawsAfter(*static_cast<SpriteRenderer*>(items[i].component)));
}

TEST(RenderOrder, LinesAndLiveParticlesJoinInHiddenAndEmptyOnesDoNot) {
    World world;
    auto& line = world.CreateGameObject("line").AddComponent<LineRenderer>();
    line.sortingLayerName = "Effects";
    auto& particles = world.CreateGameObject("sparks").AddComponent<ParticleSystem>();
    particles.sortingLayerName = "New Layer 1";
    particles.sortingOrder = 50;
    // Makes particles live at once, without a simulation step; the idle system has none and stays
    // out.
    particles.Emit(3);
    world.CreateGameObject("idle").AddComponent<ParticleSystem>().playOnAwake = false;
    AddSprite(world, "hidden", "Balls", 0).gameObject().SetActive(false);
    AddSprite(world, "off", "Balls", 0).setEnabled(false);
    world.CreateGameObject("no-sprite").AddComponent<SpriteRenderer>();
    AddSprite(world, "ball", "Balls", 0);
    EXPECT_EQ(Names(SdlDrawOrder::Collect(world)), (std::vector<std::string>{"sparks", "ball", "line"}));
}

} // namespace
} // namespace engine
