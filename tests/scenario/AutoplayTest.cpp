// The autoplay plays the real first level through the input path, and a seed repeats a run.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "LevelTestName.h"
#include "app/Runner.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {

// Runs a level with the autoplay and returns the result line it prints.
std::string PlayLevel(int level, std::uint64_t seed) {
    fs::path data = fs::temp_directory_path() / ("bubblecub-autoplay-" + std::to_string(::getpid()));
    RunOptions o;
    o.headless = true;
    o.level = level;
    o.autoplay = true;
    o.seed = seed;
    o.maxSeconds = 600;
    o.resultJson = true;
    o.dataDir = data.string();
    ::testing::internal::CaptureStdout();
    int status = Runner(o).Run();
    std::string out = ::testing::internal::GetCapturedStdout();
    fs::remove_all(data);
    EXPECT_EQ(status, 0);
    return out;
}

} // namespace

TEST(Autoplay, WinsTheFirstLevelAndTheSameSeedRepeatsTheRun) {
    std::string first = PlayLevel(1, 1);
    EXPECT_NE(first.find(R"("result": "won")"), std::string::npos) << first;
    EXPECT_NE(first.find(R"("level": 1)"), std::string::npos) << first;
    EXPECT_EQ(PlayLevel(1, 1), first) << "a seed makes the whole run repeat exactly";
}

TEST(Autoplay, OnceTheWinBeginsPlayDoesNotComeBack) {
    engine::LogCapture log;
    std::string result = PlayLevel(1, 1);
    ASSERT_NE(result.find(R"("result": "won")"), std::string::npos) << result;
    bool winning = false;
    for (const auto& line : log.Lines()) {
        if (line.text == "GameState: WinProccess") winning = true;
        EXPECT_FALSE(winning && line.text == "GameState: Playing")
            << "the hold handed play back during the win";
    }
    EXPECT_TRUE(winning);
}

// Each run has a world of its own; nothing of an earlier world's class-wide state may reach it.
TEST(Autoplay, ARunDoesNotDependOnTheRunsBeforeIt) {
    std::string alone = PlayLevel(3, 1);
    PlayLevel(1, 1);
    EXPECT_EQ(PlayLevel(3, 1), alone);
}

class EveryShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryShippedLevel, IsWonByTheAutoplayWithOneOfTheFirstFiveSeedsInTenMinutesOfGameTime) {
    std::string last;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        last = PlayLevel(GetParam(), seed);
        if (last.find(R"("result": "won")") != std::string::npos) return;
    }
    ADD_FAILURE() << "level " << GetParam() << " was not won; last run: " << last;
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryShippedLevel, ::testing::Range(1, 11), LevelTestName);
