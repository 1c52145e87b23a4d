#pragma once
// A control the player can press: interactable or not, and a tint on its target graphic for the
// normal, hovered, pressed and disabled states.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/UiPointerHandler.h"

namespace engine {

class UiGraphic;

class UiSelectable : public Component, public UiPointerHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// Graphic that takes the tint; the graphic on the same object when not set.
    Ref<UiGraphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void setInteractable(bool value);
    State state() const;

    void OnPointerEnter(const UiPointerEvent& e) override;
    void OnPointerExit(const UiPointerEvent& e) override;
    void OnPointerDown(const UiPointerEvent& e) override;
    void OnPointerUp(const UiPointerEvent& e) override;

protected:
    void OnLiveChanged(bool live) override;
    void ApplyTint();

private:
    bool interactable_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
};

} // namespace engine
