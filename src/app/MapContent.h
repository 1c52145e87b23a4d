#pragma once
// What the map scene shows besides its windows: a marker for every level file, the path, the
// character, the meadow's life (trees, clouds, glints on the river, the cub's blink), the trophy
// at the end, the note a locked marker gives, and the walk to a newly opened level.

namespace engine {
class GameObject;
class World;
} // namespace engine

/// Builds the map on the scene's camera.
void BuildMapContent(engine::World& world, engine::GameObject& camera);
/// Number of level files the game has: Levels/1, Levels/2, ... up to the first one missing.
int CountLevels(engine::World& world);
