#pragma once
// The note that tells a player their progress is not being saved: a panel over everything, kept
// across scene loads, that goes away by itself after a while or when tapped.

#include <string>

#include "platform/Behaviour.h"

namespace engine {
class World;
}

class ProfileBanner : public engine::Behaviour {
public:
    /// Seconds the note stays.
    float seconds = 12.0f;

    /// Puts the note with `text` on screen; returns it (a root object named "ProfileNotice").
    static ProfileBanner& Show(engine::World& world, const std::string& text);

    void Start() override;
    void Update() override;

private:
    double hideAt_ = 0;
};
