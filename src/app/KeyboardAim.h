#pragma once
// Aiming and shooting without a pointer: the arrow keys (or a gamepad's stick) turn the aim
// around the launcher, Shift turns it finely, Up points it straight up again, Space (A) shoots
// and Tab (X) swaps the next bubble in. The aim is handed to the game as the pointer held at a
// point along it and released for the shot, so the aiming guide and the launch rules are those
// of a finger; those pointer events are marked derived.

#include "platform/Behaviour.h"
#include "platform/Input.h"
#include "platform/Math.h"

class KeyboardAim : public engine::Behaviour {
public:
    /// Degrees a second, normal and with Shift.
    static constexpr float kTurnSpeed = 60;
    static constexpr float kFineTurnSpeed = 10;
    /// Furthest from straight up, either way, in degrees: about as wide as a finger on the
    /// screen can aim, above the lowest point a release may have.
    static constexpr float kMaxAngle = 56;

    /// The aim in degrees from straight up, positive to the right.
    float angle() const { return angle_; }
    /// True while the keys hold the pointer down.
    bool aiming() const { return aiming_; }

protected:
    void Update() override;

private:
    /// Turns the aim by the arrows held this frame; true when it changed.
    bool Turn();
    /// The point along the aim, in screen pixels, that the pointer is held at.
    engine::Vector2 AimPoint() const;
    void Send(engine::InputEvent::Kind kind, engine::Vector2 at);
    void LetGo();

    float angle_ = 0;
    bool aiming_ = false;
    bool releaseNextFrame_ = false;
    bool wasPlaying_ = false;
    engine::Vector2 sent_;
};
