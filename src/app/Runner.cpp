#include "app/Runner.h"

#include <filesystem>

#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"

namespace {

engine::WorldConfig MakeConfig(const RunOptions& o) {
    engine::WorldConfig config;
    config.headless = o.headless;
    config.seed = o.seed;
    config.screenWidth = o.width;
    config.screenHeight = o.height;
    config.storeFile = o.dataDir.empty() ? engine::SettingsStore::DefaultFile()
                                         : std::filesystem::path(o.dataDir) / "settings.db";
    if (!o.assetsDir.empty()) config.assetRoots = {o.assetsDir, BUBBLECUB_GENERATED_DIR};
    return config;
}

} // namespace

int Runner::Run() {
    engine::World world(MakeConfig(options_));
    return RunLoop(world);
}

bool Runner::ShouldStop(engine::World& world, long frame) const {
    if (options_.frames > 0 && frame >= options_.frames) return true;
    if (options_.maxSeconds > 0 && world.time().timeAsDouble() >= options_.maxSeconds) return true;
    return world.application().quitRequested();
}

int Runner::RunLoop(engine::World& world) {
    if (!options_.headless && options_.frames == 0) {
        engine::Log::Error("No window backend is available yet; run with --headless --frames N");
        return 1;
    }
    long frame = 0;
    while (!ShouldStop(world, frame)) {
        world.Frame();
        ++frame;
    }
    world.SendApplicationQuit();
    world.store().Save();
    return 0;
}
