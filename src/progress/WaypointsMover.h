#pragma once
// Walks the map character along the path from one waypoint to another, straight or curved.

#include <functional>

#include "platform/Behaviour.h"
#include "progress/Path.h"
#include "progress/SplineCurve.h"

class WaypointsMover : public engine::Behaviour {
public:
    engine::Ref<::Path> Path;
    /// World units per second.
    float Speed = 1.0f;

    /// Starts a walk between two waypoints; ignored while a walk runs. The callback is called
    /// once, on arrival (at once when from and to are the same waypoint).
    void Move(engine::GameObject& from, engine::GameObject& to, std::function<void()> finishedAction);
    bool IsRunning() const { return _isRunning; }
    /// Advances a running walk by `deltaTime` seconds (the frame does this every frame).
    void Step(float deltaTime);

    void Start() override;
    void Update() override;

private:
    void TakeNextWaypoint();
    void PrepareSegment();
    void Finish();
    void LinearStep(float deltaTime);
    void CurvedStep(float deltaTime);

    int _nextInd = 0;
    int _finishInd = 0;
    bool _isForwardDirection = true;
    bool _isRunning = false;
    std::function<void()> _finishedAction;
    SplineCurve _splineCurve;
    float _splineT = 0;
    float _partTime = 1;
};
