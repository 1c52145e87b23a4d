/*
 * Drags the map camera with one finger, lets it glide on after release, and keeps its view inside
 * Bounds. Update turns the pointer into a phase and moves the camera; LateUpdate then clamps
 * whatever position resulted. _prevPosition and deltaV carry the drag from frame to frame and feed
 * the glide.
 */
#include "progress/MapCamera.h"

#include <algorithm>

#include "platform/Input.h"
#include "platform/World.h"
#include "progress/MapPointer.h"

using engine::Vector2;
using engine::Vector3;

void MapCamera::Awake() {
    if (!Camera) Camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
}

void MapCamera::Update() {
    if (!blockMoving) HandleInput(world().time().deltaTime());
}

void MapCamera::LateUpdate() {
    // The glide in HandleInput moves the camera without a bounds check; this pass brings it back
    // inside.
    if (Camera) SetPosition(Camera->transform().position().xy());
}

MapCamera::Phase MapCamera::SingleFinger(Vector2& position) const {
    const MapPointer pointer = MapPointer::Read(world());
    // A second finger is a gesture the map does not follow.
    if (!pointer.valid || pointer.touches > 1) return Phase::None;
    position = pointer.position;
    switch (pointer.phase) {
    case MapPointer::Phase::Began:
        return Phase::Began;
    case MapPointer::Phase::Held:
        // _prevPosition is the point HandleInput last handled, so a resting finger gives Other and
        // leaves deltaV as it was.
        return position == _prevPosition ? Phase::Other : Phase::Moved;
    case MapPointer::Phase::Ended:
        return Phase::Ended;
    case MapPointer::Phase::Canceled:
        return Phase::Other;
    case MapPointer::Phase::None:
        break;
    }
    return Phase::None;
}

void MapCamera::HandleInput(float deltaTime) {
    Vector2 position;
    switch (SingleFinger(position)) {
    case Phase::Began:
        touched = true;
        deltaV = {};
        _prevPosition = position;
        return;
    case Phase::Moved:
        MoveCamera(_prevPosition, position);
        deltaV = _prevPosition - position;
        _prevPosition = position;
        return;
    case Phase::Ended:
        touched = false;
        return;
    case Phase::Other:
        return;
    case Phase::None:
        break;
    }
    if (touched || !Camera) return;
    // The glide fades by ten times the frame time: at 0.02 s a deltaV of 30 drops to 24, and the
    // camera moves 24 / 30 = 0.8 units.
    deltaV = deltaV - deltaV * (deltaTime * 10);
    MoveTo(Camera->transform().position() + Vector3(deltaV.x / 30, deltaV.y / 30, 0));
}

void MapCamera::MoveCamera(Vector2 prevPosition, Vector2 curPosition) {
    if (!Camera || world().input().IsPointerOverUI(-1)) return;
    Vector3 from = Camera->ScreenToWorldPoint(Vector3(prevPosition));
    Vector3 to = Camera->ScreenToWorldPoint(Vector3(curPosition));
    Vector2 local = Camera->transform().localPosition().xy();
    // The camera moves opposite to the finger, which keeps the grabbed map point under it.
    SetPosition(local + (from - to).xy());
}

Vector2 MapCamera::ApplyBounds(Vector2 p) const {
    float hh = Camera ? Camera->orthographicSize : 0;
    float hw = Camera ? hh * Camera->aspect() : 0;
    // The limits are inset by half the view: Bounds from 0 to 20 with hw 3 allow x from 3 to 17.
    // When the view is wider than Bounds the max side wins, as min is applied last.
    float x = std::min(std::max(p.x, Bounds.min.x + hw), Bounds.max.x - hw);
    float y = std::min(std::max(p.y, Bounds.min.y + hh), Bounds.max.y - hh);
    return {x, y};
}

void MapCamera::SetPosition(Vector2 position) {
    if (!Camera) return;
    Vector2 p = ApplyBounds(position);
    MoveTo({p.x, p.y, Camera->transform().position().z});
}

// Camera must be set; callers check it first.
void MapCamera::MoveTo(Vector3 position) {
    // A camera at rest is left untouched: a moved camera has everything on the map placed and
    // compared again.
    if (position != Camera->transform().position()) Camera->transform().setPosition(position);
}
