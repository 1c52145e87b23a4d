#pragma once
// The river that winds up the level map, shared by the map's painter (tools/artgen) and the map
// scene, which keeps trees off the water and sets glints on it. Pixels of the map picture: one
// tile is 540 x 1920, x to the right, y down; tiles repeat upwards without a seam.

#include <cmath>
#include <numbers>

namespace MapRiver {

inline constexpr float kTileWidth = 540.0f;
inline constexpr float kTileHeight = 1920.0f;
/// Half widths of the water and of the water with its sandy banks.
inline constexpr float kWaterHalfWidth = 38.0f;
inline constexpr float kBankHalfWidth = 46.0f;

inline constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

/// x of the river's centre line at height y; its periods divide the tile height.
inline float CentreX(float y) {
    return 270.0f + 150.0f * std::sin(y / 960.0f * kTau) + 30.0f * std::sin(y / 320.0f * kTau);
}

/// dx/dy of the centre line.
inline float Slope(float y) {
    return 150.0f * kTau / 960.0f * std::cos(y / 960.0f * kTau) +
           30.0f * kTau / 320.0f * std::cos(y / 320.0f * kTau);
}

/// Distance across the current from (x, y) to the centre line (negative never).
inline float DistanceFromCentre(float x, float y) {
    float slope = Slope(y);
    return std::abs(x - CentreX(y)) / std::sqrt(1.0f + slope * slope);
}

} // namespace MapRiver
