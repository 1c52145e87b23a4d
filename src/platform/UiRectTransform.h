#pragma once
// The rectangle of a user-interface element, laid out in its parent's rectangle: anchors (0..1
// fractions of the parent), a pivot (0..1 fraction of itself), the pivot's offset from the
// anchors and the size beyond the anchors. The object's Transform holds the actual position;
// anchoredPosition is derived from it, so tweens and parenting keep working on UI objects.

#include <array>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/UiCanvas.h"

namespace engine {

class UiRectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    /// Each setter keeps this element's anchoredPosition and its children's anchoring.
    void setAnchorMin(Vector2 v);
    void setAnchorMax(Vector2 v);
    void setAnchors(Vector2 min, Vector2 max);
    void setPivot(Vector2 v);
    void setSizeDelta(Vector2 v);
    /// Position of the pivot relative to the anchors' reference point.
    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 p);
    /// Sets the size along one axis, whatever the anchors are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Fills the parent: anchors 0..1, no extra size, centred.
    void Stretch();

    /// The rectangle in local coordinates (origin at the pivot), in canvas units.
    Rect rect() const;
    Vector2 size() const;
    /// Corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> WorldCorners() const;
    /// Screen-pixel rectangle (lower-left origin) covered by the element.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vector2 screen) const { return ScreenRect().Contains(screen); }
    /// Canvas units to screen pixels for this element (its canvas's scale, ignoring rotation).
    float ScreenScale() const;
    struct Placement {
        Rect screenRect;
        float screenScale = 1;
    };
    /// ScreenRect and ScreenScale at once, the canvas and its camera looked up once.
    Placement ScreenPlacement() const;

    /// The rectangle of the parent element; nullptr at the top.
    UiRectTransform* parentRect() const;
    /// The nearest canvas at or above this element; nullptr when there is none.
    UiCanvas* canvas() const;

protected:
    /// A new element sits on its anchors unless it was already placed.
    void OnAttached() override;

private:
    Vector2 AnchorReference() const;
    Rect ScreenRectOn(const UiCanvas::ScreenMap& map) const;
    float ScreenScaleOn(const UiCanvas::ScreenMap& map) const;
    template <class Change> void KeepAnchoring(Change&& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
};

} // namespace engine
