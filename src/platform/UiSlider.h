#pragma once
// A bar with a value between a minimum and a maximum. The fill rectangle stretches from the
// start of its parent up to the value; an optional handle sits at the value. Dragging on an
// interactable slider sets the value.

#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/UiSelectable.h"

namespace engine {

class UiRectTransform;

class UiSlider : public UiSelectable {
public:
    enum class Direction { LeftToRight, BottomToTop };

    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;
    Ref<UiRectTransform> fillRect;
    Ref<UiRectTransform> handleRect;
    /// Raised with the new value whenever it changes.
    Event<float> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    /// Sets the range; the value is clamped into it.
    void SetRange(float min, float max);
    float value() const { return value_; }
    /// Sets the value clamped to the range (rounded with wholeNumbers) and moves the fill.
    void setValue(float v);
    /// The value as a fraction 0..1 of the range.
    float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(LerpF(minValue_, maxValue_, Clamp01(t))); }
    /// Places the fill and handle for the current value.
    void UpdateVisuals();

    void OnPointerDown(const UiPointerEvent& e) override;
    bool HandlesDrag() const override { return interactable(); }
    void OnDrag(const UiPointerEvent& e) override;

private:
    void SetFromScreen(Vector2 screen);

    float minValue_ = 0;
    float maxValue_ = 1;
    float value_ = 0;
};

} // namespace engine
