// Every shipped level with every seed of 1 to 5, under the rules checker: no run breaks a rule and
// one of them wins. Each level is a test of its own, so CTest plays them side by side; the whole
// set carries the CTest label "levels".

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CheckedAutoplay.h"
#include "LevelTestName.h"
#include "ShippedLevels.h"
#include "app/Runner.h"

namespace fs = std::filesystem;

namespace {

// Plays a level with the autoplay under the rules checker; returns the result line.
std::string PlayLevel(int level, std::uint64_t seed, int& status) {
    fs::path data = fs::temp_directory_path() /
                    ("bubblecub-level-" + std::to_string(::getpid()) + "-" + std::to_string(level));
    RunOptions o = CheckedAutoplay(level, seed, data);
    ::testing::internal::CaptureStdout();
    status = Runner(o).Run();
    std::string out = ::testing::internal::GetCapturedStdout();
    fs::remove_all(data);
    return out;
}

class EveryShippedLevel : public ::testing::TestWithParam<int> {};

} // namespace

TEST_P(EveryShippedLevel, BreaksNoRuleWithAnySeedFromOneToFiveAndOneOfThemWins) {
    std::string last;
    int wins = 0;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        int status = 0;
        last = PlayLevel(GetParam(), seed, status);
        EXPECT_EQ(status, 0) << "level " << GetParam() << " seed " << seed << ": " << last;
        EXPECT_NE(last.find(R"("rule_broken": "")"), std::string::npos) << "seed " << seed << ": " << last;
        if (last.find(R"("result": "won")") != std::string::npos) ++wins;
    }
    EXPECT_GT(wins, 0) << "level " << GetParam() << " was not won; last run: " << last;
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryShippedLevel, ::testing::Range(1, ShippedLevelCount() + 1),
                         LevelTestName);
