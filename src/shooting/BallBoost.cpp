#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "shooting/Ball.h"

namespace {

constexpr const char* kRainbowEffect = "Particles/Rainbow";
// The rainbow picture is drawn at twice a bubble's pixels, so at half scale it is bubble-sized.
constexpr float kRainbowScale = 0.5f;

} // namespace

void Ball::SetBoost(BoostType type) {
    gameObject().setTag("Ball");
    if (type != BoostType::ColorBallBoost) return;
    if (engine::GameObject* effect = world().Instantiate(kRainbowEffect, transform().position())) {
        effect->transform().SetParent(&transform(), false);
        effect->transform().setLocalPosition({0, 0, -10});
    }
    colorBoost = true;
    if (auto* picture = renderer(); picture && !boosts.empty()) picture->sprite = boosts.front();
    transform().setLocalScale({kRainbowScale, kRainbowScale, kRainbowScale});
    // The contact areas shrink with the scale; widened again, the rainbow bubble meets the
    // board exactly where any other bubble would.
    if (auto* circle = circleCollider()) circle->setRadius(circle->radius() / kRainbowScale);
    if (auto* box = boxCollider()) box->setSize(box->size() / kRainbowScale);
}
