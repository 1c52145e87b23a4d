/*
 * Moves the object one waypoint at a time from a start index to a finish index. Move sets the
 * indexes and direction, Step advances along a line or a spline, and TakeNextWaypoint picks the
 * next neighbour or ends the walk through Finish. On a curved path each new _nextInd needs
 * PrepareSegment, which loads the points and duration CurvedStep reads.
 */
#include "progress/WaypointsMover.h"

#include "platform/Log.h"
#include "platform/World.h"

using engine::Vector2;
using engine::Vector3;

void WaypointsMover::Start() {
    if (Path && Path->IsCurved && Path->Count() > 0) PrepareSegment();
}

void WaypointsMover::Update() {
    Step(world().time().deltaTime());
}

void WaypointsMover::Move(engine::GameObject& from, engine::GameObject& to,
                          std::function<void()> finishedAction) {
    if (_isRunning) return;
    if (!Path) {
        engine::Log::Error("WaypointsMover has no path");
        return;
    }
    int fromIndex = Path->IndexOf(from), toIndex = Path->IndexOf(to);
    if (fromIndex < 0 || toIndex < 0) {
        engine::Log::Error("WaypointsMover: " + (fromIndex < 0 ? from.name() : to.name()) +
                           " is not a waypoint");
        return;
    }
    _finishedAction = std::move(finishedAction);
    _nextInd = fromIndex;
    _finishInd = toIndex;
    _isForwardDirection = _nextInd < _finishInd;
    transform().setPosition(from.transform().position());
    _isRunning = true;
    if (_nextInd == _finishInd) {
        Finish();
        return;
    }
    _nextInd += _isForwardDirection ? 1 : -1;
    if (Path->IsCurved) PrepareSegment();
}

void WaypointsMover::Step(float deltaTime) {
    if (!_isRunning || !Path) return;
    if (Path->IsCurved)
        CurvedStep(deltaTime);
    else
        LinearStep(deltaTime);
}

void WaypointsMover::LinearStep(float deltaTime) {
    Vector2 position = transform().position().xy();
    Vector2 target = Path->PointAt(_nextInd);
    Vector2 step = (target - position).Normalized() * (Speed * deltaTime);
    // Taking the target once the step would reach it prevents overshoot: Speed 2 over 0.5 s makes
    // a step of 1, so a target 0.4 away is taken at once.
    if (Vector2::Distance(position, target) > step.Magnitude()) {
        transform().setPosition(Vector3(position + step));
        return;
    }
    transform().setPosition(Vector3(target));
    TakeNextWaypoint();
}

void WaypointsMover::CurvedStep(float deltaTime) {
    // The share of the segment's time used so far; a zero duration adds a full 1, the segment's
    // end.
    _splineT += _partTime > 0 ? deltaTime / _partTime : 1.0f;
    if (_splineT > 1) {
        _splineT = 0;
        TakeNextWaypoint();
        return;
    }
    transform().setPosition(Vector3(_splineCurve.GetPoint(_splineT)));
}

void WaypointsMover::TakeNextWaypoint() {
    if (_nextInd == _finishInd) {
        // A curved walk ends between samples; the character still stands on its marker.
        transform().setPosition(Vector3(Path->PointAt(_finishInd)));
        Finish();
        return;
    }
    _nextInd += _isForwardDirection ? 1 : -1;
    if (Path->IsCurved) PrepareSegment();
}

void WaypointsMover::PrepareSegment() {
    int n = Path->Count();
    if (n == 0) return;
    int d = _isForwardDirection ? 1 : -1;
    // The waypoint being left, wrapped into 0 to n - 1: going forward with _nextInd 0 gives -1,
    // which becomes n - 1.
    int base = ((_nextInd - d) % n + n) % n;
    auto idx = Path->GetSplinePointIndexes(base, _isForwardDirection);
    _splineCurve.ApplyPoints(Path->PointAt(idx[0]), Path->PointAt(idx[1]), Path->PointAt(idx[2]),
                             Path->PointAt(idx[3]));
    // Both directions share a length: walking 2 to 3 and 3 to 2 each use segment 2.
    int segment = _isForwardDirection ? ((_nextInd - 1) % n + n) % n : _nextInd;
    _partTime = Speed > 0 ? Path->GetLength(segment) / Speed : 0;
}

void WaypointsMover::Finish() {
    _isRunning = false;
    // Runs after _isRunning is cleared, so the callback may itself start a new walk.
    if (auto action = std::move(_finishedAction)) action();
}
