#pragma once
// A picture in a user-interface rectangle: tinted, optionally keeping the sprite's aspect, and
// optionally filled only in part (horizontally, vertically or radially) for gauges.

#include <memory>
#include <vector>

#include "platform/Sprite.h"
#include "platform/UiGraphic.h"

namespace engine {

enum class UiImageType { Simple, Filled };
enum class UiFillMethod { Horizontal, Vertical, Radial360 };

class UiImage : public UiGraphic {
public:
    /// Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from
    /// the top. Radial: 0 starts at the bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    std::shared_ptr<const Sprite> sprite;
    UiImageType type = UiImageType::Simple;
    UiFillMethod fillMethod = UiFillMethod::Horizontal;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    /// Sets the filled part, clamped to 0..1.
    void setFillAmount(float amount) { fillAmount_ = Clamp01(amount); }
    /// Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();
    /// Where the picture is drawn in local coordinates (the rectangle, narrowed to the
    /// sprite's aspect when preserveAspect).
    Rect DrawRect() const;
    /// The visible part in local coordinates, counter-clockwise, drawable as a triangle fan
    /// around its first point; empty when nothing shows. Texture coordinates follow from the
    /// position within DrawRect().
    std::vector<Vector2> VisiblePolygon() const;
    /// The same into `out` (its memory reused: the renderer asks every frame).
    void VisiblePolygon(std::vector<Vector2>& out) const;

private:
    void RadialPolygon(Rect r, std::vector<Vector2>& out) const;
    float fillAmount_ = 1.0f;
};

} // namespace engine
