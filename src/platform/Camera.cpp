/*
 * Converts between screen pixels and world units for an orthographic camera centred on its
 * transform. orthographicSize is half the visible height, and the screen supplies the rest.
 */
#include "platform/Camera.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace engine {

float Camera::aspect() const {
    const Screen& s = world().screen();
    return s.height() > 0 ? static_cast<float>(s.width()) / static_cast<float>(s.height()) : 1.0f;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Screen& s = world().screen();
    Vector3 center = transform().position();
    // With size 5 and a height of 1000 pixels, one pixel is 0.01 units, so a point 100 pixels
    // right of the centre lies 1 unit right of the camera. A zero height gives 0 instead of a
    // division by zero.
    float unitsPerPixel = s.height() > 0 ? 2 * orthographicSize / static_cast<float>(s.height()) : 0;
    return {center.x + (screen.x - s.width() * 0.5f) * unitsPerPixel,
            center.y + (screen.y - s.height() * 0.5f) * unitsPerPixel, center.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 p) const {
    return ScreenProjection().ToScreen(p);
}

Camera::Projection Camera::ScreenProjection() const {
    const Screen& s = world().screen();
    // The inverse of the scale in ScreenToWorldPoint; both have to change together.
    float pixelsPerUnit = orthographicSize > 0 ? s.height() / (2 * orthographicSize) : 0;
    return {transform().position(), pixelsPerUnit, s.width() * 0.5f, s.height() * 0.5f};
}

Rect Camera::WorldRect() const {
    Vector3 c = transform().position();
    float hw = HalfWidth();
    return {c.x - hw, c.y - orthographicSize, 2 * hw, 2 * orthographicSize};
}

} // namespace engine
