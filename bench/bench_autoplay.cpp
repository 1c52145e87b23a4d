// The autoplay on level 10 (the largest board of the first ten), headless, each level run in a
// world of its own: the cost of a frame of real play, of a whole level and of one shot from
// its release to the moment the next shot is allowed. Every benchmark checks that its runs
// really shot and really ended their levels, so it cannot quietly time idle frames.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/Autoplay.h"
#include "app/Scenes.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"

namespace {

constexpr int kLevel = 10;
// Ten minutes of game time: a level not over by then is stuck, and the run says so.
constexpr long kMostFramesPerLevel = 36000;
// Twenty seconds of game time: any run this long has shot (the probing runs the benchmark
// library makes first are shorter and claim nothing).
constexpr long kFramesThatShoot = 1200;

class LevelRun {
public:
    LevelRun() {
        RegisterScenes(world_);
        world_.store().SetInt("OpenLevel", kLevel);
        world_.LoadSceneNow("game");
        world_.SetFrameDriver([this](engine::World&) { bot_.Step(); });
    }
    void Frame() {
        world_.Frame();
        ++frames_;
    }
    long frames() const { return frames_; }
    bool Over() const { return !bot_.Outcome().empty() || frames_ >= kMostFramesPerLevel; }
    bool Won() const { return bot_.Outcome() == "won"; }
    bool Ended() const { return !bot_.Outcome().empty(); }
    int shots() const { return bot_.shots(); }

private:
    engine::World world_;
    Autoplay bot_{world_};
    long frames_ = 0;
};

/// Level runs one after another; the finished world is gone before the next one is built, as
/// the game's statics (the controller, the board) belong to one world at a time.
class Runs {
public:
    LevelRun& Current() { return *run_; }
    bool NeedsNext() const { return !run_ || run_->Over(); }
    void Next() {
        if (run_) Count(*run_);
        run_.reset();
        run_ = std::make_unique<LevelRun>();
    }
    /// Counts the current run too; false (and the benchmark marked failed) when a long enough
    /// run never shot or a level ran out of time.
    bool Check(benchmark::State& state) {
        if (run_) Count(*run_);
        run_.reset();
        state.counters["shots"] = static_cast<double>(shots_);
        state.counters["levels_ended"] = static_cast<double>(ended_);
        bool silent = shots_ == 0 && frames_ >= kFramesThatShoot;
        if (silent) state.SkipWithError("the autoplay never shot");
        if (stuck_ > 0) state.SkipWithError("a level did not end within ten minutes of game time");
        return !silent && stuck_ == 0;
    }

private:
    void Count(const LevelRun& run) {
        shots_ += run.shots();
        frames_ += run.frames();
        if (run.Ended())
            ++ended_;
        else if (run.Over())
            ++stuck_;
    }
    std::unique_ptr<LevelRun> run_;
    long shots_ = 0;
    long frames_ = 0;
    long ended_ = 0;
    long stuck_ = 0;
};

// One frame of play, the level's loads between runs left out of the timing.
void BM_AutoplayFrame(benchmark::State& state) {
    Runs runs;
    for (auto _ : state) {
        if (runs.NeedsNext()) {
            state.PauseTiming();
            runs.Next();
            state.ResumeTiming();
        }
        runs.Current().Frame();
    }
    if (runs.Check(state))
        state.counters["frames_per_second"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayFrame)->Unit(benchmark::kMicrosecond)->MinTime(3);

// A whole level, from loading the scene to its end.
void BM_AutoplayLevel(benchmark::State& state) {
    long frames = 0, won = 0;
    Runs runs;
    for (auto _ : state) {
        runs.Next();
        LevelRun& run = runs.Current();
        while (!run.Over()) {
            run.Frame();
            ++frames;
        }
        won += run.Won() ? 1 : 0;
    }
    if (!runs.Check(state)) return;
    state.counters["frames_per_level"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["won"] = static_cast<double>(won);
}
BENCHMARK(BM_AutoplayLevel)->Unit(benchmark::kMillisecond)->MinTime(3);

// Frames from a release until the launcher is ready again, timed as one shot.
void BM_AutoplayShot(benchmark::State& state) {
    Runs runs;
    for (auto _ : state) {
        if (runs.NeedsNext()) {
            state.PauseTiming();
            runs.Next();
            state.ResumeTiming();
        }
        LevelRun& run = runs.Current();
        int shots = run.shots();
        while (run.shots() == shots && !run.Over())
            run.Frame();
    }
    runs.Check(state);
}
BENCHMARK(BM_AutoplayShot)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

BENCHMARK_MAIN();
