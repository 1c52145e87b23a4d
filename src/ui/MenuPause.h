#pragma once
// The pause window: play resumes a second after it is hidden.

#include "platform/Behaviour.h"

class MenuPause : public engine::Behaviour {
public:
    void OnDisable() override;
};
