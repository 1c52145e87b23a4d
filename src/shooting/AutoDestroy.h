#pragma once
// Removes its object a set time after it was shown.

#include "platform/Behaviour.h"

class AutoDestroy : public engine::Behaviour {
public:
    /// Seconds from being shown to removal.
    float sec = 1.0f;

    void OnEnable() override;
    /// Hides the object; the scheduled removal still happens.
    void Hide();
};
