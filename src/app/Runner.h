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
    int RunLoop(engine::World& world);
    bool ShouldStop(engine::World& world, long frame) const;

    RunOptions options_;
};
