#pragma once
// The scene "game": one level being played.

namespace engine {
class World;
}

/// Visible half-height of the game camera on a 9:16 screen.
inline constexpr float kGameCameraHalfHeight = 6.8f;

/// Builds the game scene into the world (registered as "game").
void BuildGameScene(engine::World& world);
