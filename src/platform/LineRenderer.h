#pragma once
// A polyline with a width and colour that run from its first point to its last.

#include <vector>

#include "platform/Math.h"
#include "platform/SpriteRenderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    /// Points are world positions, or local to the object when false.
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// Resizes the point list; new points start at the origin.
    void setPositionCount(int count);
    /// Sets one point; an index outside the list is ignored.
    void SetPosition(int index, Vector3 position);
    /// Replaces every point.
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    /// One point; the origin for an index outside the list.
    Vector3 GetPosition(int index) const;
    const std::vector<Vector3>& positions() const { return positions_; }
    /// The points in world space.
    std::vector<Vector3> WorldPositions() const;
    /// Width at a fraction 0..1 along the line.
    float WidthAt(float t) const { return LerpF(startWidth, endWidth, Clamp01(t)); }
    /// Colour at a fraction 0..1 along the line.
    Color ColorAt(float t) const { return Color::Lerp(startColor, endColor, Clamp01(t)); }

private:
    std::vector<Vector3> positions_;
};

} // namespace engine
