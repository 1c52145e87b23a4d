#pragma once
// The front door: the title screen the game opens on, and the loading screen on the way to the
// map. The back key asks whether to quit.

namespace engine {
class World;
}

/// Name of the front door's scene.
inline constexpr const char* kFrontDoorScene = "splash";

/// Builds the scene "splash".
void BuildFrontDoorScene(engine::World& world);
