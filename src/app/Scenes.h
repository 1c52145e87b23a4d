#pragma once
// The game's two scenes, built in code.

namespace engine {
class World;
}

/// Registers the scenes "map" and "game", their layers and every template they use.
void RegisterScenes(engine::World& world);
