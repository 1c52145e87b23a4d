/*
 * Keeps a value within a range and shows it through the anchors of the fill and handle rectangles.
 * A press or drag becomes a fraction of a screen rectangle and passes through setNormalizedValue
 * to setValue, where every change of the value is made.
 */
#include "platform/UiSlider.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/UiRectTransform.h"

namespace engine {

void UiSlider::SetRange(float min, float max) {
    minValue_ = min;
    // Keeps std::clamp's bounds in order: SetRange(5, 2) gives the range 5..5.
    maxValue_ = std::max(min, max);
    setValue(value_);
}

void UiSlider::setValue(float v) {
    float clamped = std::clamp(v, minValue_, maxValue_);
    if (wholeNumbers) clamped = std::round(clamped);
    bool changed = clamped != value_;
    value_ = clamped;
    UpdateVisuals();
    // Raised last, so listeners find the value stored and the visuals placed.
    if (changed) onValueChanged.Raise(value_);
}

float UiSlider::normalizedValue() const {
    // An empty range reads as 0 instead of dividing by zero.
    return maxValue_ > minValue_ ? (value_ - minValue_) / (maxValue_ - minValue_) : 0;
}

void UiSlider::UpdateVisuals() {
    float t = normalizedValue();
    bool horizontal = direction == Direction::LeftToRight;
    if (UiRectTransform* fill = fillRect.Get()) {
        Vector2 max = fill->anchorMax();
        (horizontal ? max.x : max.y) = t;
        Vector2 min = fill->anchorMin();
        (horizontal ? min.x : min.y) = 0;
        fill->setAnchors(min, max);
    }
    if (UiRectTransform* handle = handleRect.Get()) {
        Vector2 min = handle->anchorMin(), max = handle->anchorMax();
        (horizontal ? min.x : min.y) = t;
        (horizontal ? max.x : max.y) = t;
        handle->setAnchors(min, max);
    }
}

void UiSlider::OnPointerDown(const UiPointerEvent& e) {
    UiSelectable::OnPointerDown(e);
    if (interactable()) SetFromScreen(e.position);
}

void UiSlider::OnDrag(const UiPointerEvent& e) {
    if (interactable()) SetFromScreen(e.position);
}

void UiSlider::SetFromScreen(Vector2 screen) {
    // The fill's parent is measured because the fill itself grows and shrinks with the value.
    UiRectTransform* area = fillRect ? fillRect->parentRect() : nullptr;
    if (!area) area = GetComponent<UiRectTransform>();
    if (!area) return;
    Rect r = area->ScreenRect();
    float t = direction == Direction::LeftToRight ? (r.width > 0 ? (screen.x - r.x) / r.width : 0)
                                                  : (r.height > 0 ? (screen.y - r.y) / r.height : 0);
    setNormalizedValue(t);
}

} // namespace engine
