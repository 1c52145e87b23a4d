#pragma once
// The scene "map": the level-select map (its markers and path come with the map itself).

namespace engine {
class World;
}

/// Builds the map scene into the world (registered as "map").
void BuildMapScene(engine::World& world);
