// Replays: a recorded run plays back through the real input path to the same result, headless and
// with a window's uneven frame times; a replay that was tampered with says where it diverged, and
// a file that is not a replay of this version is refused.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "app/Autoplay.h"
#include "app/LevelReplays.h"
#include "app/OffscreenWindow.h"
#include "app/ReplayFile.h"
#include "app/Runner.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"

namespace fs = std::filesystem;

namespace {

struct ReplayTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("bubblecub-replay-" + std::to_string(::getpid()));
    fs::path file = dir / "run.jsonl";

    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    RunOptions Recording(int level, std::uint64_t seed) const {
        RunOptions o;
        o.headless = true;
        o.level = level;
        o.autoplay = true;
        o.seed = seed;
        o.dataDir = (dir / "data").string();
        o.record = file.string();
        return o;
    }
    /// A recording in a small, silent window: the software drawing stays cheap.
    RunOptions RecordingInAWindow(int level, std::uint64_t seed) const {
        RunOptions o = Recording(level, seed);
        o.headless = false;
        o.mute = true;
        o.width = 180;
        o.height = 320;
        return o;
    }
    RunOptions Replaying(bool headless = true) const {
        RunOptions o;
        o.headless = headless;
        o.replay = file.string();
        o.dataDir = (dir / "untouched").string();
        return o;
    }
    /// Runs a replay; its exit status, with what it printed in `said`.
    int Replay(std::string& said, bool headless = true) const {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        int status = Runner(Replaying(headless)).Run();
        said = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
        return status;
    }
    ReplayFile Read() const {
        auto read = ReplayFile::Load(file.string());
        if (auto* error = std::get_if<std::string>(&read)) ADD_FAILURE() << *error;
        return std::holds_alternative<ReplayFile>(read) ? std::get<ReplayFile>(read) : ReplayFile{};
    }
    void Write(const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }
    std::string Text() const {
        std::ostringstream text;
        text << std::ifstream(file).rdbuf();
        return text.str();
    }
};

} // namespace

TEST_F(ReplayTest, RecordedAutoplayRunsReplayToTheSameResultWithoutTouchingTheProfile) {
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_EQ(Runner(Recording(level, 1)).Run(), 0);
        ReplayFile recorded = Read();
        EXPECT_EQ(recorded.level, level);
        EXPECT_EQ(recorded.end.result, "won");
        EXPECT_GE(recorded.end.shots, 2);
        EXPECT_EQ(recorded.checkpoints.size(), static_cast<size_t>(recorded.end.shots));
        std::string said;
        EXPECT_EQ(Replay(said), 0) << said;
        EXPECT_NE(said.find("The replay matches the recording: score " + std::to_string(recorded.end.score)),
                  std::string::npos)
            << said;
    }
    EXPECT_FALSE(fs::exists(dir / "untouched")) << "a replay plays on a profile in memory";
}

TEST_F(ReplayTest, ARunWithAWindowsUnevenFrameTimesReplaysHeadlessAndInAWindow) {
    UseOffscreenSoftwareWindow();
    RunOptions o = RecordingInAWindow(2, 3);
    {
        Runner window(o);
        if (window.BeginWindowed() != 0) GTEST_SKIP() << "no offscreen window here";
        // What a window's clock gives: mostly 1/60 s, sometimes a slow or a quick frame, a stall.
        const float times[] = {1 / 60.0f, 1 / 60.0f, 0.021f,    0.012f, 1 / 60.0f,
                               1 / 30.0f, 0.4f,      1 / 60.0f, 0.0149f};
        for (int i = 0; Autoplay::Outcome().empty() && i < 20000; ++i)
            window.world()->Frame(times[i % std::size(times)]);
        ASSERT_EQ(window.EndWindowed(), 0);
    }
    ReplayFile recorded = Read();
    EXPECT_EQ(recorded.end.result, "won");
    EXPECT_GT(recorded.steps.size(), recorded.end.frames / 2) << "each frame's own time step is kept";
    std::string said;
    EXPECT_EQ(Replay(said), 0) << said;
    Runner replay(Replaying(false));
    ASSERT_EQ(replay.BeginWindowed(), 0);
    ::testing::internal::CaptureStdout();
    while (replay.WindowedFrame()) {
    }
    EXPECT_EQ(replay.EndWindowed(), 0);
    said = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("The replay matches"), std::string::npos) << said;
}

// The keys are what a keyboard player gives; the pointer events the keyboard's aim derives from
// them are made again on playback, so recording them too would play every shot twice.
TEST_F(ReplayTest, AKeyboardRunKeepsTheKeysNotTheAimTheyMakeAndReplaysToTheSameResult) {
    UseOffscreenSoftwareWindow();
    RunOptions o = RecordingInAWindow(1, 5);
    o.autoplay = false;
    {
        Runner window(o);
        if (window.BeginWindowed() != 0) GTEST_SKIP() << "no offscreen window here";
        engine::Input& input = window.world()->input();
        using engine::KeyCode;
        for (int frame = 0; frame < 1200; ++frame) {
            const int phase = frame % 150;
            const KeyCode arrow = (frame / 150) % 2 ? KeyCode::Left : KeyCode::Right;
            if (phase == 0) input.TapKey(KeyCode::Return); // a lesson's OK
            if (phase == 20) input.KeyDown(arrow);
            if (phase == 20 + frame / 150) input.KeyUp(arrow);
            if (phase == 60) input.TapKey(KeyCode::Space);
            window.world()->Frame(1 / 60.0f);
        }
        ASSERT_EQ(window.EndWindowed(), 0);
    }
    ReplayFile recorded = Read();
    std::set<engine::KeyCode> keys;
    int pointerEvents = 0;
    for (const auto& step : recorded.events) {
        using Kind = engine::InputEvent::Kind;
        if (step.event.kind == Kind::KeyDown) keys.insert(step.event.key);
        if (step.event.kind == Kind::MouseDown || step.event.kind == Kind::MouseMove ||
            step.event.kind == Kind::MouseUp)
            ++pointerEvents;
    }
    using engine::KeyCode;
    EXPECT_EQ(keys, (std::set<KeyCode>{KeyCode::Return, KeyCode::Space, KeyCode::Left, KeyCode::Right}));
    EXPECT_EQ(pointerEvents, 0) << "the aim's pointer events are derived, not recorded";
    EXPECT_GE(recorded.end.shots, 2) << "Space shot";
    std::string said;
    EXPECT_EQ(Replay(said), 0) << said;
    EXPECT_NE(said.find("The replay matches"), std::string::npos) << said;
}

// A release one frame off often falls into the same physics step (the run is then the same one);
// when it does not, the report names that very shot, never an earlier one.
TEST_F(ReplayTest, AReleaseMovedByOneFrameIsReportedAtTheShotItChanged) {
    ASSERT_EQ(Runner(Recording(2, 1)).Run(), 0);
    const ReplayFile recorded = Read();
    ASSERT_GE(recorded.checkpoints.size(), 6u);
    for (int delta : {-1, 1}) {
        int reported = 0;
        for (int shot = 2; shot <= 6; ++shot) {
            SCOPED_TRACE("shot " + std::to_string(shot) + " released " + std::to_string(delta) +
                         " frame(s) off");
            ReplayFile replay = recorded;
            // The shot's release: the last release before it settled (earlier ones may be taps on
            // the swap button or a lamp).
            long settled = replay.checkpoints[static_cast<size_t>(shot - 1)].frame;
            auto release = replay.events.end();
            for (auto it = replay.events.begin(); it != replay.events.end() && it->frame < settled; ++it)
                if (it->event.kind == engine::InputEvent::Kind::MouseUp) release = it;
            ASSERT_NE(release, replay.events.end());
            release->frame += delta;
            ASSERT_TRUE(replay.Save(file.string()));
            std::string said;
            if (Replay(said) == 0) continue;
            ++reported;
            EXPECT_NE(said.find("first difference: shot " + std::to_string(shot) + " "), std::string::npos)
                << said;
        }
        EXPECT_GT(reported, 0) << "no moved release was noticed";
    }
}

TEST_F(ReplayTest, AReplayOfAnotherVersionOrADamagedOneIsRefusedWithItsReason) {
    ASSERT_EQ(Runner(Recording(1, 1)).Run(), 0);
    const std::string good = Text();
    const std::string header = good.substr(0, good.find('\n') + 1);
    std::string future = good;
    future.replace(future.find(R"("game":"0.1")"), 12, R"("game":"9.0")");
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    } cases[] = {
        {"another version", future, "recorded by bubblecub 9.0"},
        {"cut short", good.substr(0, good.rfind('\n', good.size() - 2) + 1), "ends without its end line"},
        {"cut inside a line", good.substr(0, good.size() - 20), "not a JSON line"},
        {"garbage", "\x89PNG\r\n\x1a\n binary", "not a JSON line"},
        {"empty", "", "empty"},
        {"a huge frame", header + R"({"frame":99999999999999999999,"dt":0.0166})" + "\n",
         "\"frame\" must be"},
        {"frames backwards", header + R"({"frame":5,"dt":0.01})" + "\n" + R"({"frame":4,"dt":0.01})" + "\n",
         "frame 4 comes after frame 5"},
        {"an unknown key", header + R"({"frame":1,"event":"KeyDown","key":"Q"})" + "\n", "unknown key"},
        {"a position far off", header + R"({"frame":1,"event":"MouseDown","x":1e300,"y":0})" + "\n", "\"x\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(c.text);
        std::string said;
        EXPECT_EQ(Replay(said), 2);
        EXPECT_NE(said.find("Cannot replay"), std::string::npos) << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
}

// A level started from the map in the middle of a session: its replay in the profile folder
// begins where the session stood and plays back alone to the same result.
TEST_F(ReplayTest, WindowedPlayKeepsAReplayOfALevelStartedMidSessionThatPlaysBackAlone) {
    UseOffscreenSoftwareWindow();
    RunOptions o = RecordingInAWindow(2, 5);
    o.record.clear();
    o.level.reset();
    o.scene = "map";
    {
        Runner window(o);
        if (window.BeginWindowed() != 0) GTEST_SKIP() << "no offscreen window here";
        engine::World& world = *window.world();
        // Some time on the map with a window's clock, as a player looks around before choosing.
        for (int i = 0; i < 97; ++i)
            world.Frame(i % 7 == 0 ? 0.031f : 1 / 60.0f);
        world.random().NextUInt();
        world.store().SetInt("OpenLevel", 2);
        world.LoadScene("game");
        for (int i = 0; Autoplay::Outcome().empty() && i < 20000; ++i)
            world.Frame(i % 5 == 0 ? 0.019f : 1 / 60.0f);
        ASSERT_EQ(window.EndWindowed(), 0);
    }
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(dir / "data" / "replays"))
        kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    file = kept.front();
    ReplayFile recorded = Read();
    EXPECT_EQ(recorded.level, 2);
    ASSERT_TRUE(recorded.start);
    EXPECT_GT(recorded.start->frame, 97);
    EXPECT_EQ(recorded.end.result, "won");
    std::string said;
    EXPECT_EQ(Replay(said), 0) << said;
}

TEST(LevelReplays, TheFolderKeepsTheNewestTwentyAndNothingElseIsTouched) {
    fs::path folder = fs::temp_directory_path() / ("bubblecub-prune-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (int i = 0; i < 23; ++i)
        std::ofstream(folder / fmt::format("20261224-07{:02d}00.000-level-{}.replay.jsonl", i, i % 4 + 1))
            << "x";
    std::ofstream(folder / "notes.txt") << "mine";
    LevelReplays::Prune(folder, LevelReplays::kKept);
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left.size(), 21u);
    EXPECT_TRUE(left.count("notes.txt"));
    EXPECT_FALSE(left.count("20261224-070200.000-level-3.replay.jsonl")) << "the oldest go";
    EXPECT_TRUE(left.count("20261224-070300.000-level-4.replay.jsonl"));
    fs::remove_all(folder);
}
