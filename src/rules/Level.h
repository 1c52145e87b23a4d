#pragma once
// A level button of a level list: open once the level before it has a score, with its stars.

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
class UiText;
} // namespace engine

class Level : public engine::Behaviour {
public:
    int number = 1;
    engine::Ref<engine::UiText> label;
    engine::Ref<engine::GameObject> lockimage;

    void Start() override;
    /// Bound to the button: opens the level's start window as a tap on its map marker would
    /// (the lock is not checked).
    void StartLevel();
};
