#pragma once
// The map's path: an ordered list of waypoints, followed straight or as a smooth curve.

#include <array>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"

class Path : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Waypoints;
    bool IsCurved = false;
    /// Design-time drawing only.
    engine::Color GizmosColor = engine::Color::White();
    float GizmosRadius = 0.1f;

    /// Control-point indices of the curve segment starting at baseIndex: baseIndex − d, baseIndex,
    /// baseIndex + d, baseIndex + 2d (d = ±1), all but the second clamped to the waypoints.
    std::array<int, 4> GetSplinePointIndexes(int baseIndex, bool isForward) const;
    /// Sum of the straight distances between consecutive waypoints, the last back to the first.
    float GetLength() const;
    /// Straight distance from waypoint startIndex to the next one (wrapping).
    float GetLength(int startIndex) const;

    int Count() const { return static_cast<int>(Waypoints.size()); }
    /// World position (in the plane) of a waypoint; the origin for an index outside the list.
    engine::Vector2 PointAt(int index) const;
    /// Index of a waypoint object, or −1.
    int IndexOf(const engine::GameObject& waypoint) const;
};

/// The same path type under its second name, as the map scene uses both.
class PathMap : public Path {};
