#include "app/GameTemplates.h"

#include "board/Square.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "shooting/Ball.h"
#include "shooting/ColorManager.h"
#include "shooting/LinePoint.h"
#include "shooting/bouncer.h"

namespace {

constexpr int kBallLayer = 9;
constexpr int kMeshLayer = 10;

void BuildBubble(engine::GameObject& root) {
    root.setTag("Ball");
    root.setLayer(kBallLayer);
    auto& picture = root.AddComponent<engine::SpriteRenderer>();
    picture.sortingOrder = 1;
    auto& circle = root.AddComponent<engine::CircleCollider2D>();
    circle.setIsTrigger(true);
    circle.setRadius(0.3f);
    auto& box = root.AddComponent<engine::BoxCollider2D>();
    box.setIsTrigger(true);
    box.setSize({0.65f, 0.65f});
    root.AddComponent<Ball>();
    root.AddComponent<bouncer>();
    root.AddComponent<ColorManager>();
}

void BuildCell(engine::GameObject& root) {
    root.setLayer(kMeshLayer);
    root.setTag("Mesh");
    // Before the Square, which takes the area when it wakes.
    root.AddComponent<engine::BoxCollider2D>().setIsTrigger(true);
    root.AddComponent<Square>();
}

void BuildTargetStar(engine::GameObject& root) {
    auto& picture = root.AddComponent<engine::SpriteRenderer>();
    picture.sprite = root.world().assets().LoadSprite("Sprites/star");
    picture.sortingOrder = 30;
    root.transform().setLocalScale({0.5f, 0.5f, 1});
    root.world().Destroy(root, 2.0f);
}

void BuildBubbleExplosion(engine::GameObject& root) {
    root.world().Destroy(root, 0.5f);
}

// A dot of the aiming guide, with its boost glow behind it.
void BuildLinePoint(engine::GameObject& root) {
    engine::World& world = root.world();
    auto& picture = root.AddComponent<engine::SpriteRenderer>();
    picture.sprite = world.assets().LoadSprite("Sprites/aim_dot");
    picture.sortingOrder = 40;
    engine::GameObject& glow = world.CreateGameObject("light", &root.transform());
    auto& glowPicture = glow.AddComponent<engine::SpriteRenderer>();
    glowPicture.sprite = world.assets().LoadSprite("Sprites/aim_glow");
    glowPicture.sortingOrder = 39;
    glow.SetActive(false);
    root.AddComponent<LinePoint>().light = &glow;
}

} // namespace

void RegisterGameTemplates(engine::World& world) {
    engine::TemplateLibrary& library = world.templates();
    library.Register(templates::kBubble, BuildBubble);
    library.Register(templates::kCell, BuildCell);
    library.Register(templates::kTargetStar, BuildTargetStar);
    library.Register(templates::kBubbleExplosion, BuildBubbleExplosion);
    library.Register(templates::kLinePoint, BuildLinePoint);
}
