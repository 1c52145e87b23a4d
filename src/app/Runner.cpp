#include "app/Runner.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/Autoplay.h"
#include "app/FrontDoorScene.h"
#include "app/GameWindows.h"
#include "app/RulesChecker.h"
#include "app/Scenes.h"
#include "app/TimedEvent.h"
#include "board/LevelData.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/PlayArea.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "platform/sdl/SdlWindow.h"
#include "shooting/mainscript.h"
#include "text/DeviceLocale.h"
#include "text/LanguagePack.h"

namespace {

engine::WorldConfig MakeConfig(const RunOptions& o) {
    engine::WorldConfig config;
    config.headless = o.headless;
    config.seed = o.seed;
    engine::ScreenSize screen = engine::PlayArea(o.width, o.height);
    config.screenWidth = screen.width;
    config.screenHeight = screen.height;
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

// Game seconds after the start at which --window opens its window: the scene has settled.
constexpr float kWindowOpenSeconds = 3.0f;

// Game seconds an autoplay run may take when no bound is given.
constexpr double kAutoplaySeconds = 600;

Runner::Runner(RunOptions options) : options_(std::move(options)) {}

Runner::~Runner() {
    Close();
}

int Runner::Run() {
    int status = options_.headless ? Open() : BeginWindowed();
    if (status == 0 && options_.headless) status = RunHeadless(*world_);
    if (status == 0 && !options_.headless) {
        // The native driver: between frames the window waits for the next one to be due.
        while (WindowedFrame())
            if (!FixedFrames()) window_->WaitForNextFrame();
        status = EndWindowed();
    }
    Close();
    return status;
}

int Runner::Open() {
    // An autoplay run ends with its level; the bound only keeps a stuck level from running forever.
    if (options_.autoplay && options_.frames == 0 && options_.maxSeconds == 0)
        options_.maxSeconds = kAutoplaySeconds;
    if (options_.headless && options_.frames == 0 && options_.maxSeconds == 0) {
        std::fprintf(stderr, "--headless needs --frames N or --max-seconds S\n");
        return 2;
    }
    world_ = std::make_unique<engine::World>(MakeConfig(options_));
    // Silent until a window opens a sound device; nobody asks a real run which clips played.
    world_->audio().SetBackend(std::make_unique<engine::SilentAudioBackend>());
    ApplyLocale(*world_, options_.language);
    RegisterScenes(*world_);
    if (options_.check) checker_ = std::make_unique<RulesChecker>(*world_);
    return StartScene(*world_) ? 0 : 1;
}

void Runner::Close() {
    // The bot, the checker and the window hold the world: they go first.
    bot_.reset();
    checker_.reset();
    window_.reset();
    QuillonGames::LanguagePack::SetAssets(nullptr);
    world_.reset();
}

bool Runner::StartScene(engine::World& world) {
    if (!options_.level) {
        world.LoadSceneNow(options_.scene.empty() ? kFrontDoorScene : options_.scene);
        OpenWindowLater(world);
        return true;
    }
    world.store().SetInt("OpenLevel", *options_.level);
    world.store().Save();
    world.LoadSceneNow("game");
    // The board reads its level as the scene starts.
    world.Frame();
    OpenWindowLater(world);
    return !LevelFailed();
}

void Runner::OpenWindowLater(engine::World& world) const {
    if (options_.window.empty()) return;
    auto& opener = world.CreateGameObject("WindowOpener").AddComponent<TimedEvent>();
    opener.seconds = kWindowOpenSeconds;
    opener.action = [name = options_.window](engine::GameObject& object) {
        if (!OpenWindowByName(object.world(), name))
            engine::Log::Error("--window: this scene has no window " + name);
    };
}

bool Runner::LevelFailed() const {
    if (!options_.level || LevelData::lastError().empty()) return false;
    std::fprintf(stderr, "Level %d cannot be played: %s\n", *options_.level, LevelData::lastError().c_str());
    return true;
}

std::string Runner::RuleBroken() const {
    return checker_ ? checker_->Broken() : "";
}

int Runner::RuleStatus() const {
    if (RuleBroken().empty()) return 0;
    std::fprintf(stderr, "Rule broken: %s\n", RuleBroken().c_str());
    return 1;
}

bool Runner::ShouldStop(engine::World& world, long frame, const Autoplay* bot) const {
    if (options_.frames > 0 && frame >= options_.frames) return true;
    bool decided = bot && !bot->Outcome().empty() && !options_.stay;
    if (decided || !RuleBroken().empty()) return true;
    if (options_.maxSeconds > 0 && world.time().timeAsDouble() >= options_.maxSeconds) return true;
    return world.application().quitRequested();
}

void Runner::Finish(engine::World& world) {
    world.SendApplicationQuit();
    world.store().Save();
}

int Runner::RunHeadless(engine::World& world) {
    std::unique_ptr<Autoplay> bot = StartAutoplay(world);
    long frame = 1; // the scene's first frame ran at start
    while (!ShouldStop(world, frame, bot.get())) {
        world.Frame();
        ++frame;
    }
    Report(world, bot.get(), frame);
    Finish(world);
    return RuleStatus();
}

std::unique_ptr<Autoplay> Runner::StartAutoplay(engine::World& world) const {
    if (!options_.autoplay) return nullptr;
    auto bot = std::make_unique<Autoplay>(world);
    world.SetFrameDriver([bot = bot.get()](engine::World&) { bot->Step(); });
    return bot;
}

void Runner::Report(engine::World& world, const Autoplay* bot, long frames) const {
    if (!options_.resultJson) return;
    AutoplayResult result;
    result.level = options_.level.value_or(0);
    std::string outcome = bot ? bot->Outcome() : "";
    result.result = outcome.empty() ? "timeout" : outcome;
    result.score = mainscript::Score();
    result.stars = mainscript::Instance() ? mainscript::Instance()->stars : 0;
    result.shots = bot ? bot->shots() : 0;
    if (bot) result.uses = bot->uses();
    result.movesLeft = bot ? bot->movesLeft() : static_cast<int>(LevelData::LimitAmount());
    result.frames = frames;
    result.gameSeconds = world.time().timeAsDouble();
    if (checker_) result.ruleBroken = checker_->Broken();
    std::printf("%s\n", result.ToJson().c_str());
    std::fflush(stdout);
}

int Runner::BeginWindowed() {
    if (int status = Open(); status != 0) return status;
    engine::SdlWindowOptions windowOptions;
    windowOptions.width = options_.width;
    windowOptions.height = options_.height;
    windowOptions.mute = options_.mute;
    window_ = engine::SdlWindow::Create(*world_, windowOptions);
    if (!window_) {
        std::fprintf(stderr, "No window could be opened; run with --headless to play without one\n");
        return 1;
    }
    bot_ = StartAutoplay(*world_);
    frame_ = 1;
    return 0;
}

bool Runner::FixedFrames() const {
    return options_.frames > 0;
}

bool Runner::WindowedFrame() {
    if (window_->quitRequested() || ShouldStop(*world_, frame_, bot_.get())) return false;
    float seconds = window_->StartFrame();
    world_->Frame(FixedFrames() ? 1.0f / 60.0f : seconds);
    ++frame_;
    return true;
}

int Runner::EndWindowed() {
    Report(*world_, bot_.get(), frame_);
    int status = 0;
    if (!options_.screenshot.empty() && !window_->SaveScreenshot(options_.screenshot)) status = 1;
    Finish(*world_);
    window_.reset();
    return RuleStatus() != 0 ? 1 : status;
}
