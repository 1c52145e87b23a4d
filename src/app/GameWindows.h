#pragma once
// The game scene's windows and banners: their looks, buttons and behaviours.

namespace engine {
class World;
}

/// Fills the windows under "CanvasMenu" and the banners under "Canvas" (both made by the game
/// scene before), gives both a canvas and adds the pause button on a canvas of its own.
void BuildGameWindows(engine::World& world);
