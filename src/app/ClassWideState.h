#pragma once
// The game's class-wide (static) values belong to the world they were set in. Values kept on
// purpose across scene changes (the gem balance, a boost bought before a level, the level
// counter) still go when the world goes, so a second world in the same process starts exactly
// as the first one did.

namespace engine {
class World;
}

class ClassWideState {
public:
    /// Makes `world` reset every class-wide value of the game when it ends.
    static void ResetWhenEnded(engine::World& world);
    /// Back to the values of a fresh process.
    static void Reset();
};
