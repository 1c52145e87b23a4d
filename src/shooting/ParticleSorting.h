#pragma once
// Puts its object's particle effect into the effects' sorting layer at a set drawing order.

#include "platform/Behaviour.h"

class ParticleSorting : public engine::Behaviour {
public:
    /// Drawing order within the layer (higher in front).
    int sortingOrder = 1;

    void Start() override;
};
