#include "app/Runner.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/AttractMode.h"
#include "app/Autoplay.h"
#include "app/FrontDoorScene.h"
#include "app/GameVersion.h"
#include "app/GameWindows.h"
#include "app/LevelReplays.h"
#include "app/ReplayFile.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/RulesChecker.h"
#include "app/Scenes.h"
#include "app/TimedEvent.h"
#include "board/LevelData.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "platform/sdl/SdlWindow.h"
#include "shooting/mainscript.h"
#include "text/DeviceLocale.h"
#include "text/LanguagePack.h"

namespace {

engine::WorldConfig MakeConfig(const RunOptions& o) {
    engine::WorldConfig config;
    // A replay gives every frame its recorded time step, also headless.
    config.headless = o.headless && o.replay.empty();
    config.seed = o.seed;
    config.screenWidth = o.width;
    config.screenHeight = o.height;
    // A replay plays on a profile of its own, in memory: it never touches the player's.
    if (!o.replay.empty())
        config.storeFile.clear();
    else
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
    if (!options_.replay.empty() && !LoadReplay()) return 2;
    // An autoplay run ends with its level; the bound only keeps a stuck level from running forever.
    if (options_.autoplay && options_.frames == 0 && options_.maxSeconds == 0)
        options_.maxSeconds = kAutoplaySeconds;
    if (options_.headless && options_.frames == 0 && options_.maxSeconds == 0 && !replayFile_) {
        std::fprintf(stderr, "--headless needs --frames N or --max-seconds S\n");
        return 2;
    }
    world_ = std::make_unique<engine::World>(MakeConfig(options_));
    // Silent until a window opens a sound device; nobody asks a real run which clips played.
    world_->audio().SetBackend(std::make_unique<engine::SilentAudioBackend>());
    ApplyLocale(*world_, options_.language);
    RegisterScenes(*world_);
    if (options_.check) checker_ = std::make_unique<RulesChecker>(*world_);
    StartReplay(*world_);
    return StartScene(*world_) ? 0 : 1;
}

void Runner::Close() {
    // The bot, the checker, the replay and the window hold the world: they go first.
    bot_.reset();
    recorder_.reset();
    player_.reset();
    attract_.reset();
    levelReplays_.reset();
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
    world.Frame(FrameSeconds(-1));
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
    if (player_) return player_->Done() || !RuleBroken().empty() || world.application().quitRequested();
    if (options_.frames > 0 && frame >= options_.frames) return true;
    bool decided = bot && !bot->Outcome().empty() && !options_.stay;
    if (decided || !RuleBroken().empty()) return true;
    if (options_.maxSeconds > 0 && world.time().timeAsDouble() >= options_.maxSeconds) return true;
    return world.application().quitRequested();
}

int Runner::Finish(engine::World& world) {
    int status = EndReplay();
    world.SendApplicationQuit();
    world.store().Save();
    return status;
}

int Runner::RunHeadless(engine::World& world) {
    std::unique_ptr<Autoplay> bot = StartAutoplay(world);
    long frame = 1; // the scene's first frame ran at start
    while (!ShouldStop(world, frame, bot.get())) {
        world.Frame(FrameSeconds(-1));
        ++frame;
    }
    Report(world, bot.get(), frame);
    int status = Finish(world);
    return RuleStatus() != 0 ? 1 : status;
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
    world_->Frame(FixedFrames() ? 1.0f / 60.0f : FrameSeconds(seconds));
    ++frame_;
    return true;
}

int Runner::EndWindowed() {
    Report(*world_, bot_.get(), frame_);
    int status = 0;
    if (!options_.screenshot.empty() && !window_->SaveScreenshot(options_.screenshot)) status = 1;
    status = std::max(status, Finish(*world_));
    window_.reset();
    return RuleStatus() != 0 ? 1 : status;
}

bool Runner::LoadReplay() {
    auto loaded = ReplayFile::Load(options_.replay);
    if (auto* error = std::get_if<std::string>(&loaded)) {
        std::fprintf(stderr, "Cannot replay %s\n", error->c_str());
        return false;
    }
    replayFile_ = std::make_unique<ReplayFile>(std::move(std::get<ReplayFile>(loaded)));
    // The run starts as the recorded one did; the replay's events play instead of a bot.
    options_.level = replayFile_->level > 0 ? std::optional<int>(replayFile_->level) : std::nullopt;
    options_.scene = replayFile_->scene;
    options_.seed = replayFile_->seed;
    options_.width = replayFile_->width;
    options_.height = replayFile_->height;
    options_.autoplay = false;
    options_.frames = 0;
    options_.maxSeconds = 0;
    return true;
}

void Runner::StartReplay(engine::World& world) {
    if (replayFile_) {
        player_ = std::make_unique<ReplayPlayer>(world, std::move(*replayFile_));
        replayFile_.reset();
    }
    if (!options_.record.empty()) {
        recorder_ = std::make_unique<ReplayRecorder>(world, ReplayHeader());
        return;
    }
    if (options_.headless || player_) return;
    // A player's windowed session keeps its last levels' replays beside the profile, and shows a
    // demo when left alone (not while a bot plays anyway).
    const std::filesystem::path& profile = world.store().File();
    if (!profile.empty())
        levelReplays_ =
            std::make_unique<LevelReplays>(world, profile.parent_path() / "replays", ReplayHeader());
    if (!options_.autoplay) attract_ = std::make_unique<AttractMode>(world);
}

ReplayFile Runner::ReplayHeader() const {
    ReplayFile header;
    header.game = kGameVersion;
    header.level = options_.level.value_or(0);
    header.scene = options_.level ? "game" : options_.scene.empty() ? kFrontDoorScene : options_.scene;
    header.seed = options_.seed;
    header.width = options_.width;
    header.height = options_.height;
    return header;
}

float Runner::FrameSeconds(float live) const {
    return player_ ? player_->NextFrameSeconds() : live;
}

int Runner::EndReplay() {
    if (levelReplays_) levelReplays_->Finish();
    if (recorder_ && !recorder_->Finish(options_.record)) {
        std::fprintf(stderr, "The replay could not be written to %s\n", options_.record.c_str());
        return 1;
    }
    if (!player_) return 0;
    ReplayPlayer::Verdict verdict = player_->Compare();
    std::fprintf(verdict.same ? stdout : stderr, "%s\n", verdict.message.c_str());
    std::fflush(verdict.same ? stdout : stderr);
    return verdict.same ? 0 : 1;
}
