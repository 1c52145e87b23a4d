#pragma once
// The level-complete window: the stars one by one, the score and the reward counted up.

#include <array>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
class UiText;
} // namespace engine

class MenuComplete : public engine::Behaviour {
public:
    static constexpr int kScoreStep = 500;
    static constexpr float kStarSeconds = 0.5f;

    std::array<engine::Ref<engine::GameObject>, 3> stars;
    engine::Ref<engine::UiText> score, reward;

    void OnEnable() override;
    /// The opening animation has ended: shows the stars and counts score and reward up.
    void OnAnimationFinished();

private:
    engine::Routine ShowStars();
    engine::Routine CountUp(engine::Ref<engine::UiText> label, std::string id, int total, int step);
};
