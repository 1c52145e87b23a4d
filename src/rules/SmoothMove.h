#pragma once
// A goal token: flies to the goal icon and adds one to the goal count (at once, without the
// flight, when play has not started).

#include "platform/Behaviour.h"
#include "platform/Math.h"

class SmoothMove : public engine::Behaviour {
public:
    engine::Vector3 targetPos{};

    void Awake() override;

private:
    engine::Routine Fly();
};
