#pragma once
// The "perfect" banner shown during big blasts: a random praise text for two seconds.

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace engine {
class UiText;
}

class Perfect : public engine::Behaviour {
public:
    static constexpr float kShownSeconds = 2.0f;

    std::vector<std::string> ids;
    engine::Ref<engine::UiText> text;

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Show();
};
