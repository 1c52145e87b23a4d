#pragma once
// Keeps a round board at its resting rotation: while the board's rotation differs from it, the
// rotation blends towards it with the frame time as the blend factor. A shot that settles on the
// board turns the resting rotation (Turn); the board turns about its centre bubble, which keeps
// its place.

#include "platform/Behaviour.h"

class LockLevelRounded : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;

    /// Turns the resting rotation by `degrees` (counter-clockwise as the player sees it).
    void Turn(float degrees);
    /// The rotation the board blends towards, in degrees.
    float LockedRotation() const { return lockedRotation_; }

private:
    /// Sets the board's rotation, moving the board so that its centre bubble stays where it is.
    void RotateAboutCentre(float rotation);

    float lockedRotation_ = 0;
};
