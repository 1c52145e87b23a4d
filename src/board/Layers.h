#pragma once
// The game scene's collision layers, named once for every part that places, finds or casts.

#include <cstdint>

namespace Layers {

/// A destroyed bubble whose name starts with "ball".
inline constexpr int Default = 0;
/// Side walls and the top border, which the aiming guide bends at.
inline constexpr int Border = 8;
/// Bubbles resting on the board.
inline constexpr int Ball = 9;
/// Board cells.
inline constexpr int Mesh = 10;
/// Bubbles falling off the board.
inline constexpr int Falling = 13;
/// Whatever removes board bubbles touching it.
inline constexpr int BorderCross = 14;
/// Launcher bubbles and the bubble in flight.
inline constexpr int NewBall = 17;

/// The query mask of one layer.
constexpr std::uint32_t Mask(int layer) {
    return 1u << layer;
}

} // namespace Layers
