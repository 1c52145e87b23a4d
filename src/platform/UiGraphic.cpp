/*
 * Makes sure a graphic has its rectangle: attaching adds a UiRectTransform when none is there, and
 * rectTransform and canvas rely on finding it.
 */
#include "platform/UiGraphic.h"

#include "platform/GameObject.h"
#include "platform/UiRectTransform.h"

namespace engine {

void UiGraphic::OnAttached() {
    if (!GetComponent<UiRectTransform>()) gameObject().AddComponent<UiRectTransform>();
}

Color UiGraphic::DrawColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

UiRectTransform& UiGraphic::rectTransform() const {
    return *GetComponent<UiRectTransform>();
}

UiCanvas* UiGraphic::canvas() const {
    return rectTransform().canvas();
}

} // namespace engine
