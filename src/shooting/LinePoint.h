#pragma once
// One dot of the aiming guide.

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
class SpriteRenderer;
} // namespace engine

class DrawLine;

class LinePoint : public engine::Behaviour {
public:
    engine::Vector2 startPoint{};
    engine::Vector2 nextPoint{};
    /// The dot's boost glow.
    engine::Ref<engine::GameObject> light;
    engine::Ref<DrawLine> drawLine;
    int nextWayPoint = 0;
    float timeToLerp = 5;
    float speed = 5;
    float timeLerped = 0;

    void Awake() override;
    /// Hides a dot with nothing after it; puts a dot that reached its next point back.
    void Update() override;
    /// The dot's picture, found once.
    engine::SpriteRenderer* Picture();

private:
    engine::Ref<engine::SpriteRenderer> picture_;
    bool pictureLookedUp_ = false;
};
