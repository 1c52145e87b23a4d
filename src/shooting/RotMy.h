#pragma once
// Spins its object about z at a constant rate.

#include "platform/Behaviour.h"

class RotMy : public engine::Behaviour {
public:
    /// Degrees per second.
    float speed = 500.0f;

    void Update() override;
};
