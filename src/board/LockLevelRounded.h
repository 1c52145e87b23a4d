#pragma once
// Keeps a round board at the rotation it had when this was added.

#include "platform/Behaviour.h"

class LockLevelRounded : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;

private:
    float lockedRotation_ = 0;
};
