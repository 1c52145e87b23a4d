#pragma once
// Runs the game loop: headless for tests and tools, or in a window.

#include "app/RunOptions.h"

#include <memory>
#include <string>

namespace engine {
class World;
class SdlWindow;
} // namespace engine
class Autoplay;
class ProfileNotice;
class RulesChecker;
class AttractMode;
class LevelReplays;
class ReplayFile;
class ReplayPlayer;
class ReplayRecorder;

class Runner {
public:
    explicit Runner(RunOptions options);
    ~Runner();
    /// Runs the game as asked; returns the process exit status.
    int Run();

    // A windowed run in steps, for a driver that owns the loop (the browser's animation frame).
    /// Opens the world, the first scene and the window; 0, or the exit status when it cannot start.
    int BeginWindowed();
    /// Exactly one frame: input, the world's frame, drawing what changed. It never waits (the
    /// caller keeps the rate); false once the run is over.
    bool WindowedFrame();
    /// Result line, screenshot and saves; returns the exit status.
    int EndWindowed();
    /// The running world; nullptr before BeginWindowed.
    engine::World* world() { return world_.get(); }
    /// The bot of --autoplay; nullptr without it.
    const Autoplay* autoplay() const { return bot_.get(); }

private:
    /// Opens the world and its first scene; 0, or the exit status when that fails.
    int Open();
    void Close();
    /// Opens the title screen (or --scene), or the level of --level as the map would; false when
    /// that level is unusable.
    bool StartScene(engine::World& world);
    /// Opens the window of --window once the scene has settled.
    void OpenWindowLater(engine::World& world);
    /// False (and reported) when --window was given and its window did not open.
    bool WindowOpened() const;
    int RunHeadless(engine::World& world);
    /// True when the run draws: a window, or a headless run that writes a screenshot.
    bool Windowed() const;
    /// Tells the player once when the profile cannot be saved.
    void WatchProfile();
    /// True (and reported) when the level asked for could not be read.
    bool LevelFailed() const;
    /// True when the run is over: its bound, a quit, the bot's level decided or a rule broken.
    bool ShouldStop(engine::World& world, long frame, const Autoplay* bot) const;
    /// The broken rule's message, or "" (also without --check).
    std::string RuleBroken() const;
    /// 1 with the broken rule on stderr, else 0.
    int RuleStatus() const;
    /// A run of a set number of frames goes at the fixed frame time, unpaced, so it repeats exactly.
    bool FixedFrames() const;
    /// The bot of --autoplay, driving the world's input; nullptr without it.
    std::unique_ptr<Autoplay> StartAutoplay(engine::World& world) const;
    /// Prints the --result-json line.
    void Report(engine::World& world, const Autoplay* bot, long frames) const;
    /// Flushes what must outlive the run (the replay too); returns the replay's exit status.
    int Finish(engine::World& world);
    /// Reads the replay of --replay and takes the run's start from it; false (reported) when it
    /// cannot be played.
    bool LoadReplay();
    /// Starts the recorder of --record or the player of --replay before the first frame.
    void StartReplay(engine::World& world);
    /// The replay header of this run: version, start, seed, window shape.
    ReplayFile ReplayHeader() const;
    /// The time step of the next frame: the replay's, else `live`.
    float FrameSeconds(float live) const;
    /// Writes the replay of --record, or compares the run with the one of --replay; the exit status.
    int EndReplay();

    RunOptions options_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::SdlWindow> window_;
    std::unique_ptr<Autoplay> bot_;
    std::unique_ptr<ProfileNotice> notice_;
    long frame_ = 0;
    enum class AskedWindow { None, Waiting, Opened, Missing };
    AskedWindow askedWindow_ = AskedWindow::None;
    /// The rules checker of --check; it goes before the world.
    std::unique_ptr<RulesChecker> checker_;
    std::unique_ptr<ReplayFile> replayFile_;
    std::unique_ptr<ReplayRecorder> recorder_;
    std::unique_ptr<ReplayPlayer> player_;
    /// Windowed play's replays of the last levels, in the profile folder.
    std::unique_ptr<LevelReplays> levelReplays_;
    /// The demo a player's windowed session shows when left alone.
    std::unique_ptr<AttractMode> attract_;
};
