#pragma once
// The best score of the chosen level on the level-start window: the label "Slot/Score" under
// this object shows it while the window is up.

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace engine {
class UiText;
}

class Offlineleadboard : public engine::Behaviour {
public:
    /// Found at run time under "Slot/Score".
    engine::Ref<engine::UiText> label;

    void OnEnable() override;
    void OnDisable() override;
};
