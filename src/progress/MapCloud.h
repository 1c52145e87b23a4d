#pragma once
// A cloud drifting across the map; past one side it comes back in on the other.

#include "platform/Behaviour.h"

class MapCloud : public engine::Behaviour {
public:
    /// World units per second; negative drifts left.
    float speed = 0.15f;
    /// The cloud's x wraps between these.
    float minX = -4.0f;
    float maxX = 4.0f;

    void Update() override;
};
