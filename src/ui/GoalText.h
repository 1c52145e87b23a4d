#pragma once
// The level's goal in words ("Free all the cubs!"), on the label of its own object, filled
// whenever the label is shown.

#include <array>

#include "platform/Behaviour.h"

class GoalText : public engine::Behaviour {
public:
    /// Text ids by goal kind: Top, Round, RescuePets.
    static constexpr std::array<const char*, 3> kIds = {"TID_GOAL_TOP", "TID_GOAL_ROUND", "TID_GOAL_RESCUE"};

    void OnEnable() override;
};
