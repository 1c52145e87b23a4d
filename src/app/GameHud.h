#pragma once
// The heads-up display of the game scene: the top bar with the goal, the level and the score bar,
// the moves left under the launcher and the swap button beside it.

namespace engine {
class World;
}

/// Builds the HUD into a game scene whose controller already exists.
void BuildGameHud(engine::World& world);
