#pragma once
// The goal picture in the HUD, chosen by the level's goal kind.

#include <memory>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Sprite.h"

class TargetIcon : public engine::Behaviour {
public:
    /// Pictures by goal kind: Top, Round, RescuePets.
    std::vector<std::shared_ptr<const engine::Sprite>> targets;

    void OnEnable() override;

private:
    engine::Routine ShowGoal();
};
