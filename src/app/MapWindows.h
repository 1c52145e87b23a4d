#pragma once
// The map scene's windows: the level-start window, settings with help, credits and the reset
// question, the quit question, the congratulations window, the boost windows and the loading
// screen, a settings button on the map, and the back key's quit handler.

namespace engine {
class World;
}

/// Builds them; the map, its camera and the profile controller must exist already.
void BuildMapWindows(engine::World& world);
