#pragma once
// The lightning bolt of a used lamp: points at the launcher and hides once it has played.

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

class LightContainerLamp : public engine::Behaviour {
public:
    /// Not raised by the game; there for listeners of the bolt's end.
    static engine::Event<> OnFinished;

    engine::Ref<engine::GameObject> catapult;
    engine::Ref<engine::ParticleSystem> ps;
    engine::Ref<engine::GameObject> lightningPrefab;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    /// Hides the bolt.
    void Hide();
};
