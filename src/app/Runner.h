#pragma once
// Runs the game loop: headless for tests and tools, or in a window.

#include "app/RunOptions.h"

#include <memory>
#include <string>

namespace engine {
class World;
}
class Autoplay;
class RulesChecker;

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
    /// True when the run is over: its bound, a quit, the bot's level decided or a rule broken.
    bool ShouldStop(engine::World& world, long frame, const Autoplay* bot) const;
    /// The broken rule's message, or "" (also without --check).
    std::string RuleBroken() const;
    /// The bot of --autoplay, driving the world's input; nullptr without it.
    std::unique_ptr<Autoplay> StartAutoplay(engine::World& world) const;
    /// Prints the --result-json line.
    void Report(engine::World& world, const Autoplay* bot, long frames) const;
    /// Flushes what must outlive the run.
    void Finish(engine::World& world);

    RunOptions options_;
    /// The rules checker of --check; it lives as long as the world.
    RulesChecker* checker_ = nullptr;
};
