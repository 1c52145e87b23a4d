/*
 * Eases the board towards a stored resting rotation, which starts as the rotation at Awake, is
 * shifted by Turn and is approached in Update.
 */
#include "board/LockLevelRounded.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"

void LockLevelRounded::Awake() {
    lockedRotation_ = transform().rotation();
}

void LockLevelRounded::Turn(float degrees) {
    lockedRotation_ += degrees;
}

// From 10 degrees to a resting 350, the remainder is -20, not 340.
void LockLevelRounded::Update() {
    float current = transform().rotation();
    // Blend along the shorter way round; the last hundredth of a degree at once.
    float difference = std::remainder(lockedRotation_ - current, 360.0f);
    if (difference == 0) return;
    // Capped at 1 so a long frame cannot overshoot.
    float t = std::min(1.0f, world().time().deltaTime());
    RotateAboutCentre(current + (std::fabs(difference) < 0.01f ? difference : difference * t));
}

void LockLevelRounded::RotateAboutCentre(float rotation) {
    engine::GameObject* centreBall = world().FindWithTag("centerball");
    engine::Transform* centre = centreBall ? &centreBall->transform() : nullptr;
    engine::Vector3 before = centre ? centre->position() : engine::Vector3{};
    transform().setRotation(rotation);
    // Rotating moved the centre bubble; this shifts the board back by that amount.
    if (centre) transform().Translate(before - centre->position());
}
