#pragma once
// The catcher below the board: destroys the falling bubbles that drop into it.

#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
}

class Pot : public engine::Behaviour {
public:
    static constexpr float kFallSoundVolume = 0.6f;

    int score = 0;
    std::string splashPrefab;
    engine::Ref<engine::GameObject> label;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
