#pragma once
// The flame trail on a fire bubble's look: keeps the flame behind the bubble as it flies.

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace engine {
class Rigidbody2D;
}

class Ball;

class fire : public engine::Behaviour {
public:
    /// The bubble two levels up and its physics body (found at creation).
    engine::Ref<Ball> ball;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Vector3 previousPos{};

    void Start() override;
    void Update() override;
};
