/*
 * Computes positions for the level map from nothing but the number of levels. For places the
 * markers first, then derives the trophy, the height and the tile count from the last marker, and
 * only then plants trees, which are tested against all of these. River questions are answered by
 * converting world points to picture pixels and asking MapRiver. Variation comes from Hash with a
 * separate salt for each use, so a salt used twice would tie two properties together.
 */
#include "app/MapLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/MapRiver.h"
#include "progress/SplineCurve.h"

using engine::Vector2;

namespace {

constexpr float kFirstMarkerY = 1.6f;
constexpr float kMarkerSpacing = 1.75f;
/// The trophy stands this far above the last marker, and the view may go this far above it.
constexpr float kEndAboveLast = 2.1f;
constexpr float kViewAboveEnd = 3.0f;
/// Pixels of the map picture per world unit.
constexpr float kPixels = 100.0f;

// Clearances, in world units.
constexpr float kMarkerOffRiver = 0.7f;
constexpr float kTreeOffRiver = 0.85f;
constexpr float kCrownAboveFoot = 0.45f;
constexpr float kCrownOffMarker = 1.1f;
constexpr float kCrownOffPath = 0.55f;
constexpr float kCrownOffEnd = 1.4f;

// Picture pixels of a world point: the picture's top row is the top of its tile, tiles repeat.
Vector2 ToPixels(Vector2 point) {
    // The picture's y runs down, hence the minus. fmod keeps the sign of its first argument, so a
    // tile height is added: y = 1 gives -100 and then row 1820.
    float down = std::fmod(-point.y * kPixels, MapRiver::kTileHeight);
    if (down < 0) down += MapRiver::kTileHeight;
    return {(point.x + MapLayout::kWidth / 2) * kPixels, down};
}

// A marker winds from side to side, and steps off the water onto the nearer bank with room.
Vector2 MarkerPlace(int index) {
    float y = kFirstMarkerY + kMarkerSpacing * static_cast<float>(index);
    // Two waves of different length keep the sway from looking regular. Together they can reach
    // 1.75 either way, so the result is clamped.
    float weave = 1.45f * std::sin(static_cast<float>(index) * 0.9f + 0.5f) +
                  0.3f * std::sin(static_cast<float>(index) * 2.3f);
    float x = std::clamp(weave, MapLayout::kMarkerMinX, MapLayout::kMarkerMaxX);
    float river = MapLayout::RiverX(y);
    // This gap is measured sideways at the marker's height, not across the current as in
    // RiverDistance.
    if (std::abs(x - river) < kMarkerOffRiver) {
        float side = x < river ? -1.0f : 1.0f;
        // With the river at 1.3 and the marker at 1.5, stepping right gives 2.0, beyond the limit
        // of 1.8, so the marker goes to the left bank at 0.6.
        float moved = river + side * kMarkerOffRiver;
        if (moved < MapLayout::kMarkerMinX || moved > MapLayout::kMarkerMaxX)
            moved = river - side * kMarkerOffRiver;
        x = std::clamp(moved, MapLayout::kMarkerMinX, MapLayout::kMarkerMaxX);
    }
    return {x, y};
}

float DistanceToNearest(Vector2 point, const std::vector<Vector2>& points) {
    // An empty list leaves this huge value, so clearance tests pass.
    float nearest = 1e9f;
    for (Vector2 p : points)
        nearest = std::min(nearest, Vector2::Distance(point, p));
    return nearest;
}

bool TreeFits(Vector2 foot, const MapLayout& layout, const std::vector<Vector2>& path) {
    // Foot and crown are both tested, since a tree can stand clear and still lean its crown over
    // water or path.
    Vector2 crown = foot + Vector2{0, kCrownAboveFoot};
    if (MapLayout::RiverDistance(foot) < kTreeOffRiver || MapLayout::RiverDistance(crown) < kTreeOffRiver)
        return false;
    std::vector<Vector2> standing;
    for (Vector2 marker : layout.markers) {
        standing.push_back(marker);
        // The character stops beside markers, so its standing place needs the same clearance.
        standing.push_back(marker + MapLayout::kCharacterOffset);
    }
    return DistanceToNearest(crown, standing) > kCrownOffMarker &&
           DistanceToNearest(crown, path) > kCrownOffPath && DistanceToNearest(foot, path) > kCrownOffPath &&
           Vector2::Distance(crown, layout.end) > kCrownOffEnd;
}

void PlantTrees(MapLayout& layout) {
    // Needs markers, end and height to be set already.
    std::vector<Vector2> path = MapLayout::PathPoints(layout.markers, 0.2f);
    std::vector<Vector2> toEnd = MapLayout::PathPoints({layout.markers.back(), layout.end}, 0.2f);
    path.insert(path.end(), toEnd.begin(), toEnd.end());
    // Counts skipped cells too, so a cell's hash depends on its place in the grid and not on which
    // trees fitted.
    int cell = 0;
    // Six columns, from -2.45 to 2.45; the limit of 2.46 keeps rounding from losing the last one.
    for (float y = 0.2f; y < layout.height - 0.5f; y += 0.9f)
        for (float x = -2.45f; x <= 2.46f; x += 0.98f, ++cell) {
            // Leaves out roughly two cells in five, so the grid doesn't show.
            if (MapLayout::Hash(cell, 1) > 0.6f) continue;
            // Shifts the foot by up to 0.25 sideways and 0.3 up or down.
            Vector2 foot{x + (MapLayout::Hash(cell, 2) - 0.5f) * 0.5f,
                         y + (MapLayout::Hash(cell, 3) - 0.5f) * 0.6f};
            if (TreeFits(foot, layout, path))
                layout.trees.push_back({foot, static_cast<int>(MapLayout::Hash(cell, 4) * 3)});
        }
}

} // namespace

float MapLayout::Hash(int index, int salt) {
    // Unsigned arithmetic, because the products are meant to wrap around.
    auto h = static_cast<std::uint32_t>(index) * 0x9E3779B1u + static_cast<std::uint32_t>(salt) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The top 24 bits fit a float exactly, so rounding can't lift the result to 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

float MapLayout::RiverX(float y) {
    // Only the pixel row matters, so any x will do.
    return MapRiver::CentreX(ToPixels({0, y}).y) / kPixels - kWidth / 2;
}

float MapLayout::RiverDistance(Vector2 point) {
    Vector2 pixels = ToPixels(point);
    return MapRiver::DistanceFromCentre(pixels.x, pixels.y) / kPixels;
}

std::vector<Vector2> MapLayout::PathPoints(const std::vector<Vector2>& markers, float spacing) {
    std::vector<Vector2> points;
    const int n = static_cast<int>(markers.size());
    auto at = [&](int i) { return markers[static_cast<size_t>(std::clamp(i, 0, n - 1))]; };
    for (int base = 0; base + 1 < n; ++base) {
        SplineCurve curve;
        curve.ApplyPoints(at(base - 1), at(base), at(base + 1), at(base + 2));
        int steps =
            std::max(1, static_cast<int>(std::ceil(Vector2::Distance(at(base), at(base + 1)) / spacing)));
        // Stops short of the segment's end, which the next segment adds as its start; the last
        // marker is added after the loop.
        for (int k = 0; k < steps; ++k)
            points.push_back(curve.GetPoint(static_cast<float>(k) / static_cast<float>(steps)));
    }
    if (n > 0) points.push_back(markers.back());
    return points;
}

MapLayout MapLayout::For(int levels) {
    MapLayout layout;
    for (int i = 0; i < std::max(levels, 1); ++i)
        layout.markers.push_back(MarkerPlace(i));
    Vector2 last = layout.markers.back();
    // The trophy stands towards the middle, where the path can reach it from either side.
    layout.end = {std::clamp(last.x * 0.4f, -1.2f, 1.2f), last.y + kEndAboveLast};
    layout.height = layout.end.y + kViewAboveEnd;
    // Ten levels put the last marker at 17.35, the trophy at 19.45 and the top at 22.45, which
    // takes 2 tiles.
    layout.tiles = static_cast<int>(std::ceil(layout.height / kTileHeight));
    PlantTrees(layout);
    for (float y = 0.4f; y < layout.height; y += 0.55f) {
        int i = static_cast<int>(y * 10);
        // At most 0.25 from the centre line, within the water's half width of 0.38.
        layout.glints.push_back({RiverX(y) + (Hash(i, 5) - 0.5f) * 0.5f, y});
    }
    for (float y = 3.0f; y < layout.height; y += 6.5f) {
        int i = static_cast<int>(y);
        layout.clouds.push_back({(Hash(i, 6) - 0.5f) * kWidth, y + Hash(i, 7) * 2});
    }
    return layout;
}
