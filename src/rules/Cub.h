#pragma once
// A freed cub's figure: it parachutes from where its bubble was to a random point of the landing
// area beside the launcher and idles there.

#include <array>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace engine {
class Animator;
class GameObject;
} // namespace engine

class Cub : public engine::Behaviour {
public:
    static constexpr float kFallSeconds = 2.1f;
    static constexpr float kLandingLeft = 0.9f;
    static constexpr float kLandingRight = 3.08f;

    engine::Ref<engine::GameObject> shadow, parachute;
    engine::Ref<engine::Animator> anim;
    /// Corners of the landing area.
    std::array<engine::Vector3, 2> randomPos{};
    /// The landing point chosen for this fall.
    engine::Vector3 targetPos{};

    void Awake() override;
    void FixedUpdate() override;

    /// True once the figure has landed.
    bool landed() const { return landed_; }

private:
    void StartFall();
    void Land();

    bool falling_ = false;
    bool landed_ = false;
    float startTime_ = 0;
    float fraction_ = 0;
    engine::Vector3 startPos_{};
};
