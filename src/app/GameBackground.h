#pragma once
// The game scene's background: one picture per block of twenty levels.

namespace engine {
class World;
}

/// Adds the background behind the board; the controller must exist already, since the
/// background picks its picture by the controller's level when it is shown.
void AddGameBackground(engine::World& world);
