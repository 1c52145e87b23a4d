#pragma once
// Sounds for animations and particle effects, bound to their events by the template that builds
// them: Stop() when a motion comes to rest (the first swish), Hit() when something lands.

#include "platform/Behaviour.h"

class SoundParticle : public engine::Behaviour {
public:
    /// Plays the first swish clip once.
    void Stop();
    /// Plays the hit clip once.
    void Hit();
};
