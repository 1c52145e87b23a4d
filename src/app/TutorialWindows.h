#pragma once
// The level tutorial window of the game scene.

namespace engine {
class World;
}

/// Fills the window "MenuTutorial" under "CanvasMenu" (made by the game scene before) with a
/// panel, the tutorial line and picture of the level, and an OK button that hands play back.
void BuildTutorialWindows(engine::World& world);
