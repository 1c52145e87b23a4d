/*
 * Answers questions about the ordered waypoint list: positions, distances, lookup and the control
 * points of a curve. Nothing is cached, so moved or added waypoints count from the next call.
 */
#include "progress/Path.h"

#include <algorithm>

using engine::Vector2;

std::array<int, 4> Path::GetSplinePointIndexes(int baseIndex, bool isForward) const {
    int d = isForward ? 1 : -1;
    int last = std::max(Count() - 1, 0);
    auto clamp = [last](int i) { return std::clamp(i, 0, last); };
    // With five waypoints, forward from 0 gives 0, 0, 1, 2 and backward from 4 gives 4, 4, 3, 2;
    // end points repeat where a neighbour is lacking.
    return {clamp(baseIndex - d), baseIndex, clamp(baseIndex + d), clamp(baseIndex + 2 * d)};
}

Vector2 Path::PointAt(int index) const {
    if (index < 0 || index >= Count()) return {};
    const engine::GameObject* waypoint = Waypoints[static_cast<size_t>(index)].Get();
    return waypoint ? waypoint->transform().position().xy() : Vector2{};
}

float Path::GetLength(int startIndex) const {
    int n = Count();
    if (n == 0) return 0;
    // The remainder closes the loop: with four waypoints, index 3 measures back to 0.
    return Vector2::Distance(PointAt(startIndex), PointAt((startIndex + 1) % n));
}

float Path::GetLength() const {
    float total = 0;
    for (int i = 0; i < Count(); ++i)
        total += GetLength(i);
    return total;
}

int Path::IndexOf(const engine::GameObject& waypoint) const {
    for (int i = 0; i < Count(); ++i)
        if (Waypoints[static_cast<size_t>(i)].Get() == &waypoint) return i;
    return -1;
}
