#pragma once
// A run's replay: what it started from, every input event with the frame it applied in, each
// frame's time step, a board hash after every shot and the run's result. One JSON object a line:
// the header first, the result last; numbers are checked as they are read, so a damaged or
// hostile file is refused with the line at fault.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Input.h"
#include "platform/SettingsStore.h"

/// What a run ended with; a replay that ends otherwise has diverged.
struct ReplayResult {
    std::string result = "timeout";
    int score = 0;
    int stars = 0;
    int shots = 0;
    int movesLeft = 0;
    long frames = 0;
    /// Frame the level was won or lost in; 0 when it was not decided.
    long decidedFrame = 0;
    bool operator==(const ReplayResult&) const = default;
    /// "score 3410, 3 stars, ..." for messages.
    std::string Describe() const;
};

/// The board's hash once a shot has settled.
struct ReplayCheckpoint {
    int shot = 0;
    long frame = 0;
    std::uint64_t board = 0;
    bool operator==(const ReplayCheckpoint&) const = default;
};

struct ReplayEvent {
    long frame = 0;
    engine::InputEvent event;
};

/// The time step of `frame` and of the frames after it, up to the next step.
struct ReplayStep {
    long frame = 0;
    float seconds = 0;
};

/// Where a run stood when a level began in the middle of a session: the replay starts there.
struct ReplayStart {
    /// Frames run before the level's first one.
    long frame = 0;
    double time = 0;
    double fixedTime = 0;
    std::int64_t fixedSteps = 0;
    std::uint64_t randomState = 0;
    std::uint64_t randomIncrement = 1;
    std::map<std::string, engine::SettingsStore::Value> profile;
};

class ReplayFile {
public:
    /// Version of the file layout; the game version is checked besides it.
    static constexpr int kFormat = 1;
    /// Longest run a replay may describe (about four and a half hours at 60 frames a second).
    static constexpr long kMaxFrames = 1'000'000;
    /// Largest file the game reads.
    static constexpr std::uintmax_t kMaxBytes = 64u << 20;

    std::string game;
    /// Level started directly (0: the run began in `scene`).
    int level = 0;
    std::string scene;
    std::uint64_t seed = 1;
    int width = 540;
    int height = 960;
    /// Set when the run began in the middle of a session (windowed play's level replays).
    std::optional<ReplayStart> start;
    std::vector<ReplayStep> steps;
    std::vector<ReplayEvent> events;
    std::vector<ReplayCheckpoint> checkpoints;
    ReplayResult end;

    /// Reads a replay, or says what is wrong with it ("line 7: ...").
    static std::variant<ReplayFile, std::string> Parse(std::string_view text);
    /// Reads a replay file; errors name the file.
    static std::variant<ReplayFile, std::string> Load(const std::string& path);
    std::string ToText() const;
    /// Writes the file (through a temporary one, so a failed write leaves no half replay); false
    /// (logged) on failure.
    bool Save(const std::string& path) const;

    /// Adds a frame's time step, only when it differs from the one before.
    void AddStep(long frame, float seconds);
    /// The time step of a frame.
    float StepSeconds(long frame) const;
    /// The number of the run's first frame.
    long FirstFrame() const { return start ? start->frame + 1 : 1; }
};
