#include "app/Runner.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/AttractMode.h"
#include "app/Autoplay.h"
#include "app/CommandLineLanguage.h"
#include "app/FrontDoorScene.h"
#include "app/GameVersion.h"
#include "app/GameWindows.h"
#include "app/LevelReplays.h"
#include "app/ProfileBanner.h"
#include "app/ProfileNotice.h"
#include "app/ReplayFile.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/RulesChecker.h"
#include "app/Scenes.h"
#include "app/TimedEvent.h"
#include "board/LevelData.h"
#include "board/LevelEditorBase.h"
#include "platform/Assets.h"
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

// Test, tool and screenshot runs leave the player's profile alone unless --data-dir names one.
bool PlayersRun(const RunOptions& o) {
    return !o.headless && !o.autoplay && o.screenshot.empty() && o.replay.empty();
}

std::filesystem::path ProfileFile(const RunOptions& o) {
    // A replay plays on a profile of its own, in memory: it never touches the player's.
    if (!o.replay.empty()) return {};
    if (!o.dataDir.empty()) return std::filesystem::path(o.dataDir) / "settings.db";
    return PlayersRun(o) ? engine::SettingsStore::DefaultFile() : std::filesystem::path();
}

engine::WorldConfig MakeConfig(const RunOptions& o) {
    engine::WorldConfig config;
    // A replay gives every frame its recorded time step, also headless.
    config.headless = o.headless && o.replay.empty();
    config.seed = o.seed;
    engine::ScreenSize screen = engine::PlayArea(o.width, o.height);
    config.screenWidth = screen.width;
    config.screenHeight = screen.height;
    config.storeFile = ProfileFile(o);
    if (!o.assetsDir.empty()) config.assetRoots = {o.assetsDir, engine::Assets::GeneratedRoot()};
    return config;
}

// The catalogue is the one asset without which nothing can be played; said at once, with its path.
bool CatalogueFound(const RunOptions& o, const engine::WorldConfig& config) {
    const std::string name = std::string(LevelEditorBase::kAssetName) + ".json";
    if (engine::Assets(config.assetRoots).Resolve(LevelEditorBase::kAssetName, ".json")) return true;
    const std::filesystem::path looked = config.assetRoots.at(0) / name;
    if (!o.assetsDir.empty())
        std::fprintf(stderr, "--assets: no item catalogue %s; give the folder that holds %s and Levels/\n",
                     looked.c_str(), name.c_str());
    else
        std::fprintf(
            stderr,
            "The game's assets are missing (no item catalogue %s); give their folder with --assets DIR\n",
            looked.c_str());
    return false;
}

// A headless run asked for a screenshot draws into memory: no display, no audio device.
void DrawOffscreen(engine::SdlWindowOptions& windowOptions) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    windowOptions.audio = false;
    windowOptions.softwareRenderer = true;
    windowOptions.vsync = false;
}

// Without a display SDL falls back to drivers that show nothing; a player would wait in vain.
void SayWhenUnseen() {
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy")
        engine::Log::Info("No display: the game is running without a visible window (video driver \"" +
                          driver + "\")");
}

void ApplyLocale(engine::World& world, const std::string& lang) {
    using QuillonGames::DeviceLocale;
    DeviceLocale locale = CommandLineLanguage::Locale(lang).value_or(DeviceLocale::FromEnvironment());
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
    const bool windowed = Windowed();
    int status = windowed ? BeginWindowed() : Open();
    if (status == 0 && !windowed) status = RunHeadless(*world_);
    if (status == 0 && windowed) {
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
    engine::WorldConfig config = MakeConfig(options_);
    if (!CatalogueFound(options_, config)) return 1;
    world_ = std::make_unique<engine::World>(std::move(config));
    // Silent until a window opens a sound device; nobody asks a real run which clips played.
    world_->audio().SetBackend(std::make_unique<engine::SilentAudioBackend>());
    ApplyLocale(*world_, options_.language);
    RegisterScenes(*world_);
    if (options_.check) checker_ = std::make_unique<RulesChecker>(*world_);
    // Before the first save, which a level started from the command line makes at once.
    if (!options_.headless) WatchProfile();
    StartReplay(*world_);
    return StartScene(*world_) ? 0 : 1;
}

void Runner::Close() {
    // The bot, the checker, the replay, the notice and the window hold the world: they go first.
    bot_.reset();
    recorder_.reset();
    player_.reset();
    attract_.reset();
    levelReplays_.reset();
    checker_.reset();
    notice_.reset();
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

void Runner::OpenWindowLater(engine::World& world) {
    if (options_.window.empty()) return;
    askedWindow_ = AskedWindow::Waiting;
    auto& opener = world.CreateGameObject("WindowOpener").AddComponent<TimedEvent>();
    opener.seconds = kWindowOpenSeconds;
    opener.action = [this](engine::GameObject& object) {
        const bool opened = OpenWindowByName(object.world(), options_.window);
        askedWindow_ = opened ? AskedWindow::Opened : AskedWindow::Missing;
    };
}

// A screenshot run that asked for a window and shows none would look like a success.
bool Runner::WindowOpened() const {
    if (askedWindow_ == AskedWindow::Missing)
        std::fprintf(stderr, "--window: this scene has no window %s\n", options_.window.c_str());
    if (askedWindow_ == AskedWindow::Waiting)
        std::fprintf(stderr, "--window: the run ended before %s opened; it opens %g s after the start\n",
                     options_.window.c_str(), kWindowOpenSeconds);
    return askedWindow_ == AskedWindow::None || askedWindow_ == AskedWindow::Opened;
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
    if (!WindowOpened()) status = 1;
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
    windowOptions.icon = "Sprites/app_icon";
    if (options_.headless) DrawOffscreen(windowOptions);
    window_ = engine::SdlWindow::Create(*world_, windowOptions);
    // The driver is chosen as the window opens; a later window of this process chooses afresh.
    if (options_.headless) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!window_) {
        std::fputs(options_.headless ? "The screenshot could not be drawn: no off-screen video driver\n"
                                     : "No window could be opened; run with --headless to play without one\n",
                   stderr);
        return 1;
    }
    if (!options_.headless) SayWhenUnseen();
    bot_ = StartAutoplay(*world_);
    frame_ = 1;
    return 0;
}

bool Runner::FixedFrames() const {
    // A headless run that draws a screenshot keeps the headless frame time.
    return options_.frames > 0 || options_.headless;
}

bool Runner::WindowedFrame() {
    if (window_->quitRequested() || ShouldStop(*world_, frame_, bot_.get())) return false;
    float seconds = window_->StartFrame();
    world_->Frame(FixedFrames() ? 1.0f / 60.0f : FrameSeconds(seconds));
    ++frame_;
    return true;
}

bool Runner::Windowed() const {
    return !options_.headless || !options_.screenshot.empty();
}

void Runner::WatchProfile() {
    notice_ = std::make_unique<ProfileNotice>(
        world_->store(), [this](const std::string& text) { ProfileBanner::Show(*world_, text); });
    if (PlayersRun(options_) && options_.dataDir.empty() && world_->store().File().empty())
        notice_->TellNowhereToSave();
}

int Runner::EndWindowed() {
    Report(*world_, bot_.get(), frame_);
    int status = 0;
    if (!options_.screenshot.empty() && !window_->SaveScreenshot(options_.screenshot)) status = 1;
    if (!WindowOpened()) status = 1;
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
