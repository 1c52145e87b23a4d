// The runner: a level that cannot be read is never played, and the run's exit status says so.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "board/LevelData.h"
#include "rules/GameEvent.h"

namespace fs = std::filesystem;

namespace {

struct RunnerTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("bubblecub-runner-" + std::to_string(::getpid()));

    void SetUp() override {
        fs::create_directories(dir / "assets" / "Levels");
        fs::copy_file(fs::path(BUBBLECUB_ASSETS_DIR) / "LevelEditorBase.json",
                      dir / "assets" / "LevelEditorBase.json");
        LevelData::Reset();
    }
    void TearDown() override {
        fs::remove_all(dir);
        LevelData::Reset();
    }
    void WriteLevel(int n, const std::string& text) {
        std::ofstream(dir / "assets" / "Levels" / (std::to_string(n) + ".txt")) << text;
    }
    RunOptions Options(int level) {
        RunOptions o;
        o.headless = true;
        o.frames = 30;
        o.level = level;
        o.assetsDir = (dir / "assets").string();
        o.dataDir = (dir / "data").string();
        // Game runs in the suite check the game's rules.
        o.check = true;
        return o;
    }
};

} // namespace

constexpr const char* kPlayable = "MODE 2\nSIZE 11/14\nLIMIT 0/10\nCOLOR LIMIT 3\nSTARS 10/20/30\n"
                                  "POWERUPS 0/0/0/0\n1 1 8 3 3 0 0 0 0 0 0\n1 3 3 0 0 0 0 0 0 0 0\n";

TEST_F(RunnerTest, APlayableLevelRunsItsFramesAndExitsZero) {
    WriteLevel(1, kPlayable);
    EXPECT_EQ(Runner(Options(1)).Run(), 0);
    EXPECT_TRUE(fs::exists(dir / "data" / "settings.db")) << "the profile is saved at the end";
}

TEST_F(RunnerTest, AMissingOrBrokenLevelExitsWithStatusOne) {
    WriteLevel(1, "MODE 2\nSIZE 11/2\nLIMIT 0/10\n1 1 x 1\n");
    EXPECT_EQ(Runner(Options(1)).Run(), 1);
    EXPECT_EQ(Runner(Options(7)).Run(), 1);
}

TEST_F(RunnerTest, HeadlessWithoutABoundIsRefused) {
    RunOptions o = Options(1);
    o.frames = 0;
    EXPECT_EQ(Runner(o).Run(), 2);
}

// A checked run ends in the frame a rule breaks: the result line names it, so does stderr, and
// the exit status is 1. Driven frame by frame, as the browser drives a windowed run.
TEST_F(RunnerTest, ABrokenRuleEndsTheCheckedRunWithItsMessageAndStatusOne) {
    WriteLevel(1, kPlayable);
    RunOptions o = Options(1);
    o.headless = false;
    o.width = 90, o.height = 160;
    o.frames = 900;
    o.resultJson = true;
    Runner runner(o);
    ASSERT_EQ(runner.BeginWindowed(), 0);
    while (GameEvent::Status() != GameState::Playing)
        ASSERT_TRUE(runner.WindowedFrame()) << "the level opens for play";
    // Play handed back after the loss.
    GameEvent::SetStatus(GameState::GameOver);
    GameEvent::SetStatus(GameState::Playing);
    ASSERT_FALSE(runner.WindowedFrame()) << "the run ends with the broken rule";
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int status = runner.EndWindowed();
    std::string err = ::testing::internal::GetCapturedStderr();
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("Rule broken: no play after the end: "), std::string::npos) << err;
    nlohmann::json result = nlohmann::json::parse(out, nullptr, false);
    ASSERT_FALSE(result.is_discarded()) << out;
    EXPECT_TRUE(result.value("rule_broken", "").starts_with("no play after the end: ")) << out;
    EXPECT_LT(result.value("frames", 0L), o.frames);
}
