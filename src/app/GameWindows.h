#pragma once
// The windows of both scenes: their looks, buttons and behaviours, filled by object name.

#include <string>

namespace engine {
class GameObject;
class World;
} // namespace engine

/// Fills the windows under "CanvasMenu" and the banners under "Canvas" (both made by the game
/// scene before), gives both a canvas and adds the pause button on a canvas of its own.
void BuildGameWindows(engine::World& world);

/// Fills every child window of `menu` that has a builder for its name; each child is stretched
/// over the screen, gets its manager and, where it makes sense, closes by the back key.
void BuildWindowsOf(engine::GameObject& menu);

/// Opens a window of the running scene by its name, as a developer shortcut (screenshots):
/// "Help" opens help, the state windows of a level go through their state. False when the scene
/// has no such window.
bool OpenWindowByName(engine::World& world, const std::string& name);
