#pragma once
// On the colour-blind switch of the settings window ("ColourBlindOn"): its first child (the off
// picture) shows exactly when the mode is off; a tap flips the mode and saves it in the profile.

#include "platform/Behaviour.h"

class ColourBlindSwitch : public engine::Behaviour {
public:
    void OnEnable() override;
    /// Flips the stored setting.
    void Toggle();

private:
    void ShowState();
};
