// The autoplay on the largest shipped level, headless: frames per second of wall time, and the
// cost of one shot from its release to the moment the next shot is allowed.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/Autoplay.h"
#include "app/Scenes.h"
#include "board/LevelData.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "rules/GameEvent.h"
#include "shooting/mainscript.h"

namespace {

constexpr int kLargestLevel = 10;

struct LevelRun {
    engine::World world;
    Autoplay bot{world};

    LevelRun() {
        RegisterScenes(world);
        world.store().SetInt("OpenLevel", kLargestLevel);
        world.LoadSceneNow("game");
        world.SetFrameDriver([this](engine::World&) { bot.Step(); });
    }
    bool Over() const { return !bot.Outcome().empty(); }
};

void BM_AutoplayFrames(benchmark::State& state) {
    auto run = std::make_unique<LevelRun>();
    for (auto _ : state) {
        if (run->Over()) {
            state.PauseTiming();
            run = std::make_unique<LevelRun>();
            state.ResumeTiming();
        }
        run->world.Frame();
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayFrames)->Unit(benchmark::kMicrosecond);

// Frames from a release until the launcher is ready again, timed as one shot.
void BM_AutoplayShot(benchmark::State& state) {
    auto run = std::make_unique<LevelRun>();
    for (auto _ : state) {
        int shots = run->bot.shots();
        int frames = 0;
        while (run->bot.shots() == shots && !run->Over() && frames < 20000) {
            run->world.Frame();
            ++frames;
        }
        if (run->Over()) {
            state.PauseTiming();
            run = std::make_unique<LevelRun>();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_AutoplayShot)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
