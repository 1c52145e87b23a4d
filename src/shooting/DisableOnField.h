#pragma once
// On an extra visual: removes the parts that only a launcher bubble shows once the visual turns
// out to sit on a board bubble.

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
}

class DisableOnField : public engine::Behaviour {
public:
    /// The launcher-only parts.
    std::vector<engine::Ref<engine::GameObject>> objects;

    /// Runs in the visual's first frame, after its bubble has been set up.
    void Start() override;
};
