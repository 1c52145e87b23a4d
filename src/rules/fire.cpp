#include "rules/fire.h"

#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "shooting/Ball.h"

void fire::Start() {
    engine::Transform* parent = transform().parent();
    engine::Transform* holder = parent ? parent->parent() : nullptr;
    if (!holder) return;
    ball = holder->gameObject().GetComponent<Ball>();
    rb = holder->gameObject().GetComponent<engine::Rigidbody2D>();
}

void fire::Update() {
    // The body is added at launch, so look again until there is one.
    if (!rb && ball) rb = ball->GetComponent<engine::Rigidbody2D>();
    if (!rb || !ball) return;
    engine::Vector2 v = rb->velocity() - transform().position().xy();
    float a = engine::Vector2::Angle(v, {0, 1}) - 180;
    if (v.x < 0) a = -a;
    engine::Vector3 centre = ball->transform().position();
    float d = engine::Vector3::Distance(transform().position(), centre);
    // Clockwise turns as the player sees them; the engine turns counter-clockwise.
    transform().setRotation(-a);
    engine::Vector2 offset = engine::Vector2{d, 0}.Rotated(-(a - 90));
    transform().setPosition(centre + engine::Vector3{offset.x, offset.y, 0});
}
