/*
 * Turns pointer events into flags, and the flags into one state whose colour becomes the target
 * graphic's tint. Each handler changes its flag first and then calls ApplyTint, which reads the
 * state afresh. A colour field assigned directly therefore shows at the next such call.
 */
#include "platform/UiSelectable.h"

#include "platform/GameObject.h"
#include "platform/UiGraphic.h"

namespace engine {

void UiSelectable::setInteractable(bool value) {
    interactable_ = value;
    if (!value) pressed_ = false;
    ApplyTint();
}

UiSelectable::State UiSelectable::state() const {
    // The order of the tests is the precedence: disabled hides a press, and a press hides
    // hovering.
    if (!interactable_) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void UiSelectable::ApplyTint() {
    if (!targetGraphic) targetGraphic = Ref<UiGraphic>(GetComponent<UiGraphic>());
    UiGraphic* graphic = targetGraphic.Get();
    if (!graphic) return;
    switch (state()) {
    case State::Normal:
        graphic->tint = normalColor;
        break;
    case State::Highlighted:
        graphic->tint = highlightedColor;
        break;
    case State::Pressed:
        graphic->tint = pressedColor;
        break;
    case State::Disabled:
        graphic->tint = disabledColor;
        break;
    }
}

void UiSelectable::OnPointerEnter(const UiPointerEvent&) {
    hovered_ = true;
    ApplyTint();
}

void UiSelectable::OnPointerExit(const UiPointerEvent&) {
    hovered_ = false;
    ApplyTint();
}

void UiSelectable::OnPointerDown(const UiPointerEvent&) {
    pressed_ = interactable_;
    ApplyTint();
}

void UiSelectable::OnPointerUp(const UiPointerEvent&) {
    pressed_ = false;
    ApplyTint();
}

void UiSelectable::OnLiveChanged(bool live) {
    // Otherwise the control could come back still hovered or pressed from before.
    if (!live) hovered_ = pressed_ = false;
    ApplyTint();
}

} // namespace engine
