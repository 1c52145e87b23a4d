#pragma once
// Orthographic camera: `orthographicSize` is half the visible height in world units. Screen
// coordinates are pixels of the game's logical screen, origin at the lower-left corner, y up.

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 6.8f;
    Color backgroundColor{0.1f, 0.12f, 0.18f, 1};

    /// Width over height of the screen.
    float aspect() const;
    /// Half the visible width in world units.
    float HalfWidth() const { return orthographicSize * aspect(); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// WorldToScreenPoint with the camera's pose and the screen read once, for many points.
    struct Projection {
        Vector3 center;
        float pixelsPerUnit = 0;
        float halfWidth = 0, halfHeight = 0;
        Vector3 ToScreen(Vector3 p) const {
            return {(p.x - center.x) * pixelsPerUnit + halfWidth,
                    (p.y - center.y) * pixelsPerUnit + halfHeight, p.z - center.z};
        }
    };
    Projection ScreenProjection() const;
    /// Visible world rectangle.
    Rect WorldRect() const;
};

} // namespace engine
