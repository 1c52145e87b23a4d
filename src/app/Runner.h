#pragma once
// Runs the game loop: headless for tests and tools, or in a window.

#include "app/RunOptions.h"

#include <memory>

namespace engine {
class World;
}
class Autoplay;

class Runner {
public:
    explicit Runner(RunOptions options) : options_(std::move(options)) {}
    /// Runs the game as asked; returns the process exit status.
    int Run();

private:
    /// Opens the title screen (or --scene), or the level of --level as the map would; false when
    /// that level is unusable.
    bool StartScene(engine::World& world);
    /// Opens the window of --window once the scene has settled.
    void OpenWindowLater(engine::World& world) const;
    int RunHeadless(engine::World& world);
    int RunWindowed(engine::World& world);
    /// True (and reported) when the level asked for could not be read.
    bool LevelFailed() const;
    bool ShouldStop(engine::World& world, long frame) const;
    /// The bot of --autoplay, driving the world's input; nullptr without it.
    std::unique_ptr<Autoplay> StartAutoplay(engine::World& world) const;
    /// Prints the --result-json line.
    void Report(engine::World& world, const Autoplay* bot, long frames) const;
    /// Flushes what must outlive the run.
    void Finish(engine::World& world);

    RunOptions options_;
};
