#include "app/Runner.h"

#include <filesystem>

#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "text/DeviceLocale.h"
#include "text/LanguagePack.h"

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

// --lang takes an English language name, "Brazilian", or a locale name such as pt_BR or de.
QuillonGames::DeviceLocale ChosenLocale(const std::string& lang) {
    using QuillonGames::DeviceLocale;
    if (lang.empty()) return DeviceLocale::FromEnvironment();
    if (lang.rfind("Brazil", 0) == 0) return {"Portuguese", "Brazil"};
    bool localeName = lang.size() == 2 || lang.find('_') != std::string::npos;
    if (localeName) return DeviceLocale::FromLocaleName(lang);
    return {lang, ""};
}

void ApplyLocale(engine::World& world, const std::string& lang) {
    QuillonGames::DeviceLocale locale = ChosenLocale(lang);
    world.application().SetSystemLocale(locale.language, locale.country);
    QuillonGames::LanguagePack::Reset();
    QuillonGames::LanguagePack::SetDeviceLanguage(locale.language, locale.country);
    QuillonGames::LanguagePack::SetAssets(&world.assets());
}

} // namespace

int Runner::Run() {
    engine::World world(MakeConfig(options_));
    ApplyLocale(world, options_.language);
    int status = RunLoop(world);
    QuillonGames::LanguagePack::SetAssets(nullptr);
    return status;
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
