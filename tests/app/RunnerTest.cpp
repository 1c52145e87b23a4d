// The runner: a level that cannot be read is never played, and the run's exit status says so.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Runner.h"
#include "board/LevelData.h"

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

TEST_F(RunnerTest, APlayableLevelRunsItsFramesAndExitsZero) {
    WriteLevel(1, "MODE 2\nSIZE 11/14\nLIMIT 0/10\nCOLOR LIMIT 3\nSTARS 10/20/30\nPOWERUPS 0/0/0/0\n"
                  "1 1 8 3 3 0 0 0 0 0 0\n1 3 3 0 0 0 0 0 0 0 0\n");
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
