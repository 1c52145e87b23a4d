// Loading a level: parsing its file alone, and parsing plus building the game scene and its
// board up to the first frame of play. Each run checks that the level really was read and the
// board really holds its bubbles.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/Scenes.h"
#include "board/LevelData.h"
#include "board/LevelEditorBase.h"
#include "board/Square.h"
#include "board/creatorBall.h"
#include "platform/Assets.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"

namespace {

constexpr int kLevel = 10;

int BubblesOnBoard() {
    creatorBall* board = creatorBall::Instance();
    if (!board) return 0;
    int count = 0;
    for (const auto& square : board->squares)
        count += square && square->Busy() ? 1 : 0;
    return count;
}

void BM_ParseLevel(benchmark::State& state) {
    engine::World world;
    auto& catalogue = world.CreateGameObject("LevelEditorBase").AddComponent<LevelEditorBase>();
    if (!catalogue.LoadCatalogue(world.assets())) {
        state.SkipWithError("no item catalogue");
        return;
    }
    std::string text = world.assets().LoadText("Levels/" + std::to_string(kLevel)).value_or("");
    bool parsed = !text.empty();
    for (auto _ : state)
        parsed = LevelData::ProcessGameDataFromString(world, text) && parsed;
    if (!parsed) state.SkipWithError(("level not parsed: " + LevelData::lastError()).c_str());
    state.counters["rows"] = LevelData::maxRows;
}
BENCHMARK(BM_ParseLevel)->Unit(benchmark::kMicrosecond);

// The scene built and its first frame run, as starting a level does; the world goes with each run.
void BM_LoadGameScene(benchmark::State& state) {
    int bubbles = -1;
    for (auto _ : state) {
        auto world = std::make_unique<engine::World>();
        RegisterScenes(*world);
        world->store().SetInt("OpenLevel", kLevel);
        world->LoadSceneNow("game");
        world->Frame();
        int onBoard = BubblesOnBoard();
        bubbles = bubbles < 0 ? onBoard : std::min(bubbles, onBoard);
        // Tearing the world down is not part of loading.
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    if (!LevelData::lastError().empty()) state.SkipWithError(LevelData::lastError().c_str());
    if (bubbles <= 0) state.SkipWithError("the board holds no bubbles after loading");
    state.counters["bubbles"] = bubbles;
}
BENCHMARK(BM_LoadGameScene)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
