#pragma once
// Runs the game loop: headless for tests and tools, or in a window.

#include "app/RunOptions.h"

namespace engine {
class World;
}

class Runner {
public:
    explicit Runner(RunOptions options) : options_(std::move(options)) {}
    /// Runs the game as asked; returns the process exit status.
    int Run();

private:
    /// Opens the map, or the level of --level as the map would; false when that level is unusable.
    bool StartScene(engine::World& world);
    int RunHeadless(engine::World& world);
    int RunWindowed(engine::World& world);
    /// True (and reported) when the level asked for could not be read.
    bool LevelFailed() const;
    bool ShouldStop(engine::World& world, long frame) const;
    /// Flushes what must outlive the run.
    void Finish(engine::World& world);

    RunOptions options_;
};
