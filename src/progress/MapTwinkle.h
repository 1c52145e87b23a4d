#pragma once
// A glint that flashes now and then: its object swells from nothing and shrinks away again.

#include "platform/Behaviour.h"

class MapTwinkle : public engine::Behaviour {
public:
    /// Seconds between two flashes, and the offset of the first.
    float period = 3.0f;
    float phase = 0.0f;
    /// Seconds a flash lasts, and its largest scale.
    float flash = 0.6f;
    float size = 1.0f;

    void Update() override;

private:
    static constexpr float kWakeEarly = 0.1f;
    /// Game time until which it stays unseen (between two flashes).
    float quietUntil_ = 0;
};
