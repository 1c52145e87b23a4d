#pragma once
// The in-game swap button: a press that began on it and is released over it swaps the bubble in
// the launcher with the next one, but only while the player may shoot.

#include "platform/Behaviour.h"
#include "platform/UiPointerHandler.h"

class ButtonMy : public engine::Behaviour, public engine::UiPointerHandler {
public:
    /// The object name that makes this the swap button.
    static constexpr const char* kSwapName = "Change";

    /// Set while the pointer is over the button.
    bool overButton = false;

    void OnPointerEnter(const engine::UiPointerEvent& e) override;
    void OnPointerExit(const engine::UiPointerEvent& e) override;
    /// Runs the button's action when the release lands on it.
    void OnPointerUp(const engine::UiPointerEvent& e) override;

private:
    /// True when another control lies in front of this button at a screen point.
    bool OverOtherControl(engine::Vector2 screen) const;
};
