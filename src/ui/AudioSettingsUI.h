#pragma once
// On the music and sound switches of a settings window ("MusicOn", "SoundOn"): when the switch is
// shown, its first child (the off picture) shows exactly when the stored setting is off, and the
// sound switch first puts the effects' mixer level in step with the stored "Sound".

#include "platform/Behaviour.h"

class AudioSettingsUI : public engine::Behaviour {
public:
    void OnEnable() override;
};
