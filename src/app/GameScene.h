#pragma once
// The scene "game": one level being played.

#include "shooting/mainscript.h"

namespace engine {
class World;
}

/// Visible half-height of the game camera on a 9:16 screen.
inline constexpr float kGameCameraHalfHeight = mainscript::kViewHalfHeight;

/// Builds the game scene into the world (registered as "game").
void BuildGameScene(engine::World& world);
