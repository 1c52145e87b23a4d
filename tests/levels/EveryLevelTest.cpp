// The long table: every shipped level with the seeds 1 to 5, each run a child process of the
// game under the rules checker, up to four at once. Labelled "long-nosan":
// a sanitizer build plays the sample in tests/scenario instead.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <thread>

#include "app/LevelsReport.h"

TEST(EveryLevel, EverySeedFromOneToFivePlaysWithoutBreakingARule) {
    LevelsReport::Options options;
    options.game = BUBBLECUB_GAME_BINARY;
    options.seeds = 5;
    options.jobs = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::ostringstream report;
    EXPECT_EQ(LevelsReport::Report(options, report), 0) << report.str();
    EXPECT_NE(report.str().find("rules checker on"), std::string::npos) << report.str();
}
