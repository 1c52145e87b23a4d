#pragma once
// A pressable button: raises onClick when pressed and released on it while interactable.

#include "platform/Event.h"
#include "platform/UiSelectable.h"

namespace engine {

class UiButton : public UiSelectable {
public:
    Event<> onClick;

    void OnPointerClick(const UiPointerEvent& e) override;
};

} // namespace engine
