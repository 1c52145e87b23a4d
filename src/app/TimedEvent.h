#pragma once
// Stands in for an animation event: a while after the object is shown, runs an action once.

#include <functional>

#include "platform/Behaviour.h"

class TimedEvent : public engine::Behaviour {
public:
    float seconds = 1.0f;
    std::function<void(engine::GameObject&)> action;

    void OnEnable() override;

private:
    engine::Routine Fire();
};
