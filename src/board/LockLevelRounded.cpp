#include "board/LockLevelRounded.h"

#include <cmath>

#include "platform/Transform.h"
#include "platform/World.h"

void LockLevelRounded::Awake() {
    lockedRotation_ = transform().rotation();
}

void LockLevelRounded::Update() {
    float current = transform().rotation();
    if (current == lockedRotation_) return;
    // Blend along the shorter way round.
    float difference = std::remainder(lockedRotation_ - current, 360.0f);
    float t = std::min(1.0f, world().time().deltaTime());
    transform().setRotation(t >= 1.0f ? lockedRotation_ : current + difference * t);
}
