/*
 * Scrolls the content by moving its Transform, during a drag, from a normalized position, or on
 * its own after release. Bounds measures content and view in the view's local space, and Overshoot
 * derives from them the correction that brings the content back to its limits. OnDrag moves the
 * content and builds up velocity; once OnEndDrag clears dragging_, LateUpdate carries that
 * velocity on and applies the limits of movementType. Each of these paths ends in MoveContent.
 */
#include "platform/UiScrollRect.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/UiRectTransform.h"
#include "platform/World.h"

namespace engine {

namespace {

float Min(const Rect& r, int axis) {
    return axis == 0 ? r.x : r.y;
}
float Size(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}

// Going through world space lets `inner` be scaled or rotated against `space`; the result is the
// upright box around its corners.
Rect BoundsOf(const UiRectTransform& inner, const Transform& space) {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vector3 corner : inner.WorldCorners()) {
        Vector3 p = space.InverseTransformPoint(corner);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace

UiRectTransform* UiScrollRect::View() const {
    return viewport ? viewport.Get() : GetComponent<UiRectTransform>();
}

bool UiScrollRect::Bounds(Rect& contentBounds, Rect& viewBounds) const {
    UiRectTransform* view = View();
    if (!view || !content) return false;
    viewBounds = view->rect();
    contentBounds = BoundsOf(*content, view->transform());
    return true;
}

// 0 lines up the left or bottom edges, 1 the right or top ones. With a view of 100 and content of
// 300 the range is 200, so content starting 50 before the view gives 0.25.
float UiScrollRect::NormalizedPosition(int axis) const {
    Rect contentBounds, viewBounds;
    if (!Bounds(contentBounds, viewBounds)) return 0;
    float range = Size(contentBounds, axis) - Size(viewBounds, axis);
    float offset = Min(viewBounds, axis) - Min(contentBounds, axis);
    if (std::fabs(range) < 1e-4f) return offset > 0 ? 1.0f : 0.0f;
    return offset / range;
}

// The inverse of NormalizedPosition. The value is not clamped, so one outside 0..1 moves the
// content past its limits.
void UiScrollRect::SetNormalizedPosition(float value, int axis) {
    Rect contentBounds, viewBounds;
    if (!Bounds(contentBounds, viewBounds)) return;
    float range = Size(contentBounds, axis) - Size(viewBounds, axis);
    float wantedMin = Min(viewBounds, axis) - value * range;
    Vector2 shift;
    (axis == 0 ? shift.x : shift.y) = wantedMin - Min(contentBounds, axis);
    MoveContent(shift);
}

void UiScrollRect::setNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void UiScrollRect::MoveContent(Vector2 offset) {
    UiRectTransform* view = View();
    if (!view || !content || (offset.x == 0 && offset.y == 0)) return;
    const Transform& space = view->transform();
    // Subtracting the transformed origin drops the view's position and leaves only its rotation
    // and scale on the offset.
    Vector3 worldOffset = space.TransformPoint(Vector3(offset)) - space.TransformPoint({0, 0, 0});
    content->transform().setPosition(content->transform().position() + worldOffset);
}

// Returns the correction to add, not the excess, as if the content had already moved by `extra`.
// Content from 10 to 310 in a view from 0 to 100 gives -10.
Vector2 UiScrollRect::Overshoot(Vector2 extra) const {
    Rect c, v;
    if (!Bounds(c, v)) return {};
    c.x += extra.x;
    c.y += extra.y;
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float cMin = Min(c, axis), cMax = cMin + Size(c, axis);
        float vMin = Min(v, axis), vMax = vMin + Size(v, axis);
        float fix = 0;
        // Content smaller than the view rests at the view's start (left, or top vertically).
        if (Size(c, axis) <= Size(v, axis))
            fix = axis == 0 ? vMin - cMin : vMax - cMax;
        else if (cMin > vMin)
            fix = vMin - cMin;
        else if (cMax < vMax)
            fix = vMax - cMax;
        (axis == 0 ? out.x : out.y) = fix;
    }
    return out;
}

void UiScrollRect::OnBeginDrag(const UiPointerEvent&) {
    dragging_ = true;
    velocity = {};
}

void UiScrollRect::OnDrag(const UiPointerEvent& e) {
    UiRectTransform* view = View();
    if (!view) return;
    // Event deltas are in screen pixels while the content moves in canvas units.
    float scale = view->ScreenScale();
    if (scale <= 0) return;
    Vector2 offset{horizontal ? e.delta.x / scale : 0, vertical ? e.delta.y / scale : 0};
    // Only Clamped is held at the edge while dragging; Elastic content may be pulled past it and
    // returns in LateUpdate.
    if (movementType == MovementType::Clamped) offset += Overshoot(offset);
    MoveContent(offset);
    float dt = world().time().deltaTime();
    // Averaging with the previous value evens out jumps: from rest, two steps measured at 600 give
    // 300, then 450.
    if (dt > 0) velocity = Vector2::Lerp(velocity, offset / dt, 0.5f);
}

void UiScrollRect::OnEndDrag(const UiPointerEvent&) {
    dragging_ = false;
    if (!inertia) velocity = {};
}

void UiScrollRect::LateUpdate() {
    if (dragging_ || !content) return;
    float dt = world().time().deltaTime();
    if (dt <= 0) return;
    Vector2 step{};
    if (inertia) {
        // The power makes the slowing independent of frame rate: a rate of 0.25 leaves half the
        // speed after a dt of 0.5, in one step or in many.
        velocity *= std::pow(decelerationRate, dt);
        // The decay alone would never reach zero.
        if (velocity.Magnitude() < 1) velocity = {};
        step = velocity * dt;
    } else {
        velocity = {};
    }
    // Stops gliding on a disabled axis; the limits below may still shift the content along it.
    if (!horizontal) step.x = velocity.x = 0;
    if (!vertical) step.y = velocity.y = 0;
    if (movementType == MovementType::Clamped) {
        step += Overshoot(step);
    } else if (movementType == MovementType::Elastic) {
        Vector2 back = Overshoot(step);
        // Share of the way back covered this frame: a dt of 0.02 with elasticity 0.1 gives a
        // fifth. The cap keeps a long frame from overshooting, and the floor avoids dividing by
        // zero.
        float pull = std::min(1.0f, dt / std::max(elasticity, 1e-3f));
        step += back * pull;
        // Past a limit the glide ends on that axis, or it would work against the pull.
        if (back.x != 0) velocity.x = 0;
        if (back.y != 0) velocity.y = 0;
    }
    MoveContent(step);
}

} // namespace engine
