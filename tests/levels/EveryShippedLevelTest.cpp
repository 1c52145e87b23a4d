// Every shipped level with every seed of 1 to 5, under the rules checker: no run breaks a rule and
// one of them wins. Each level is a test of its own, so CTest plays them side by side; the whole
// set carries the CTest label "levels".

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LevelTestName.h"
#include "app/Runner.h"

namespace fs = std::filesystem;

namespace {

std::vector<int> ShippedLevels() {
    std::vector<int> levels;
    for (int n = 1; fs::exists(fs::path(BUBBLECUB_ASSETS_DIR) / "Levels" / (std::to_string(n) + ".txt")); ++n)
        levels.push_back(n);
    return levels;
}

// Plays a level with the autoplay under the rules checker; returns the result line.
std::string PlayLevel(int level, std::uint64_t seed, int& status) {
    fs::path data = fs::temp_directory_path() /
                    ("bubblecub-level-" + std::to_string(::getpid()) + "-" + std::to_string(level));
    RunOptions o;
    o.headless = true;
    o.level = level;
    o.autoplay = true;
    o.seed = seed;
    o.resultJson = true;
    o.check = true;
    o.dataDir = data.string();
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

INSTANTIATE_TEST_SUITE_P(Levels, EveryShippedLevel, ::testing::ValuesIn(ShippedLevels()), LevelTestName);
