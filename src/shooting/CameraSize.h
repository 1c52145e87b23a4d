#pragma once
// The map camera's fit to the screen.

#include "platform/Behaviour.h"

class CameraSize : public engine::Behaviour {
public:
    void Awake() override;
    /// Half-height of the map camera for a screen of that size.
    static float MapHalfHeight(int screenWidth, int screenHeight);
};
