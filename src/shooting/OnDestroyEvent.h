#pragma once
// Leaves follow-up effects where its object was whenever the object is hidden or removed.

#include <string>
#include <vector>

#include "platform/Behaviour.h"

class OnDestroyEvent : public engine::Behaviour {
public:
    /// Templates created, in order, at the object's position and rotation, with no parent.
    std::vector<std::string> instantiatePrefabs;
    /// The app is shutting down: nothing is created any more.
    bool isQuitting = false;

    void OnDisable() override;
    void OnApplicationQuit() override { isQuitting = true; }
};
