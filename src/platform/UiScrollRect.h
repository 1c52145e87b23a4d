#pragma once
// A scroll view: its content rectangle moves inside a viewport, by dragging or through the
// normalised positions (0 = left or bottom edges aligned, 1 = right or top edges aligned).
// Movement may be unrestricted, clamped to the content's bounds or elastic; a released drag
// keeps gliding with inertia.

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/UiPointerHandler.h"

namespace engine {

class UiRectTransform;

class UiScrollRect : public Behaviour, public UiPointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<UiRectTransform> content;
    /// The visible window; the scroll view's own rectangle when not set.
    Ref<UiRectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    /// Fraction of the velocity kept after one second.
    float decelerationRate = 0.135f;
    /// Content velocity in viewport units per second.
    Vector2 velocity;

    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void setHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void setVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    Vector2 normalizedPosition() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }
    void setNormalizedPosition(Vector2 value);
    /// Stops gliding.
    void StopMovement() { velocity = {}; }
    bool dragging() const { return dragging_; }

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const UiPointerEvent& e) override;
    void OnDrag(const UiPointerEvent& e) override;
    void OnEndDrag(const UiPointerEvent& e) override;

protected:
    void LateUpdate() override;

private:
    UiRectTransform* View() const;
    /// Content and viewport bounds in the viewport's local coordinates.
    bool Bounds(Rect& contentBounds, Rect& viewBounds) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    /// Moves the content by an offset in viewport units.
    void MoveContent(Vector2 offset);
    /// How far the content must move to be back inside its bounds.
    Vector2 Overshoot(Vector2 extra = {}) const;

    bool dragging_ = false;
};

} // namespace engine
