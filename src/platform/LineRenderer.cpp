/*
 * Stores the points of a line behind bounds-checked access and converts them to world space on
 * request.
 */
#include "platform/LineRenderer.h"

#include "platform/GameObject.h"

namespace engine {

void LineRenderer::setPositionCount(int count) {
    // A negative count would become a huge size_t, so it is raised to 0, which empties the list.
    positions_.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vector3{};
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions_;
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    for (Vector3 p : positions_)
        out.push_back(transform().TransformPoint(p));
    return out;
}

} // namespace engine
