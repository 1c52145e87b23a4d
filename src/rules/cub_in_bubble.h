#pragma once
// The idle animation of a cub still caged in its bubble.

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace engine {
class Animator;
}

class cub_in_bubble : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;

    void Awake() override;

private:
    engine::Routine Idle();
};
