#pragma once
// The map camera: follows a dragging finger (or the mouse), flings on release, and keeps the
// view inside the map's bounds.

#include "platform/Behaviour.h"
#include "platform/Camera.h"
#include "platform/Math.h"

class MapCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> Camera;
    /// The map area the view must stay inside.
    engine::Bounds2 Bounds{{-10, -10}, {10, 10}};
    /// Input is ignored while set (a window covers the map).
    bool blockMoving = false;

    /// Moves the camera to `position` kept inside the bounds, keeping its depth.
    void SetPosition(engine::Vector2 position);
    /// `position` clamped so that the view stays inside the bounds; when the bounds are
    /// narrower than the view, the max side wins.
    engine::Vector2 ApplyBounds(engine::Vector2 position) const;
    /// One drag step between two screen points.
    void MoveCamera(engine::Vector2 prevPosition, engine::Vector2 curPosition);
    /// Reacts to one frame of input (called every frame unless blocked).
    void HandleInput(float deltaTime);

    engine::Vector2 deltaV{};
    bool touched = false;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    enum class Phase { None, Began, Moved, Ended, Other };
    Phase SingleFinger(engine::Vector2& position) const;
    void MoveTo(engine::Vector3 position);

    engine::Vector2 _prevPosition{};
};
