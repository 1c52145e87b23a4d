#pragma once
// The map camera's fit to the screen.

#include "platform/Behaviour.h"

class CameraSize : public engine::Behaviour {
public:
    /// The map's width, which fills the screen; the designed 15.3 gives a half-height of 13.6 on
    /// a 9:16 screen, (height ÷ width) ÷ 1.7777778 × 13.6 on any other.
    float mapWidth = 15.3f;

    void Awake() override;
    /// Half-height of the map camera for a screen of that size.
    float MapHalfHeight(int screenWidth, int screenHeight) const;
};
