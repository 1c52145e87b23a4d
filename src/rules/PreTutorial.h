#pragma once
// The small window that leads into the level's tutorial.

#include "platform/Behaviour.h"

class PreTutorial : public engine::Behaviour {
public:
    void OnEnable() override;
    /// Ends the window: the tutorial request goes to the game state.
    void Stop();
};
