// The autoplay plays real levels through the input path under the rules checker: the shipped
// levels, a level of each goal kind, and every feature a player has; a seed repeats a run.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "CheckedAutoplay.h"
#include "LevelTestName.h"
#include "app/Runner.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {

// One level of each goal kind and one with too few moves, on a catalogue of their own.
const fs::path kGoalLevels = fs::path(BUBBLECUB_TEST_DATA) / "levels" / "goals";

// Runs a level with the autoplay and the rules checker; returns the result line it prints.
std::string PlayLevel(int level, std::uint64_t seed, const fs::path& assets = {}, bool headless = true,
                      long frames = 0) {
    fs::path data = fs::temp_directory_path() / ("bubblecub-autoplay-" + std::to_string(::getpid()));
    RunOptions o = CheckedAutoplay(level, seed, data);
    o.assetsDir = assets.string();
    o.headless = headless;
    o.frames = frames;
    // The smallest window: a windowed run draws every frame.
    if (!headless) o.width = 90, o.height = 160;
    ::testing::internal::CaptureStdout();
    int status = Runner(o).Run();
    std::string out = ::testing::internal::GetCapturedStdout();
    fs::remove_all(data);
    EXPECT_EQ(status, 0) << out;
    return out;
}

nlohmann::json Result(const std::string& line) {
    nlohmann::json result = nlohmann::json::parse(line, nullptr, false);
    EXPECT_FALSE(result.is_discarded()) << line;
    EXPECT_EQ(result.value("rule_broken", "(none)"), "") << line;
    return result;
}

bool Won(const nlohmann::json& result) {
    return result.value("result", "") == "won";
}

} // namespace

TEST(Autoplay, WinsTheFirstLevelAndTheSameSeedRepeatsTheRun) {
    std::string first = PlayLevel(1, 1);
    EXPECT_TRUE(Won(Result(first))) << first;
    EXPECT_NE(first.find(R"("level": 1)"), std::string::npos) << first;
    EXPECT_EQ(PlayLevel(1, 1), first) << "a seed makes the whole run repeat exactly";
}

TEST(Autoplay, OnceTheWinBeginsPlayDoesNotComeBack) {
    engine::LogCapture log;
    std::string result = PlayLevel(1, 1);
    ASSERT_TRUE(Won(Result(result))) << result;
    bool winning = false;
    for (const auto& line : log.Lines()) {
        if (line.text == "GameState: WinProccess") winning = true;
        EXPECT_FALSE(winning && line.text == "GameState: Playing")
            << "the hold handed play back during the win";
    }
    EXPECT_TRUE(winning);
}

// Each run has a world of its own; nothing of an earlier world's class-wide state may reach it.
// The first twelve seconds of a level already differ when the board of the run before leaks in.
TEST(Autoplay, ARunDoesNotDependOnTheRunsBeforeIt) {
    constexpr long kFrames = 720;
    std::string alone = PlayLevel(3, 1, {}, true, kFrames);
    PlayLevel(1, 1);
    EXPECT_EQ(PlayLevel(3, 1, {}, true, kFrames), alone);
}

// A Top level, a Round level, and a rescue level whose two moves are too few: each is won with
// one of the first five seeds, the short one by buying moves.
TEST(Autoplay, WinsEachGoalKindAndBuysMovesWhenShort) {
    struct Case {
        int level;
        const char* goal;
    };
    for (Case c : {Case{1, "Top"}, Case{2, "Round"}, Case{3, "RescuePets with two moves"}}) {
        bool won = false;
        for (std::uint64_t seed = 1; seed <= 5 && !won; ++seed) {
            nlohmann::json result = Result(PlayLevel(c.level, seed, kGoalLevels));
            won = Won(result) && (c.level != 3 || result["uses"].value("moves_bought", 0) > 0);
        }
        EXPECT_TRUE(won) << c.goal;
    }
}

// Over the first five seeds of a level with lamps switched on the bot taps full lamps, swaps
// bubbles and buys boosts, as a player does.
TEST(Autoplay, FiveSeedsUseTheLampsTheSwapAndTheBoosts) {
    int lamps = 0, swaps = 0, boosts = 0;
    for (std::uint64_t seed = 1; seed <= 5 && (lamps == 0 || swaps == 0 || boosts == 0); ++seed) {
        nlohmann::json uses = Result(PlayLevel(16, seed))["uses"];
        lamps += uses.value("lamps", 0);
        swaps += uses.value("swaps", 0);
        boosts += uses.value("boosts_bought", 0);
    }
    EXPECT_GT(lamps, 0);
    EXPECT_GT(swaps, 0);
    EXPECT_GT(boosts, 0);
}

// On this Round level and seed the turning board flings a falling bubble past the left wall, where
// no pot catches it: it must still leave play, as a bubble falling into a pot does.
TEST(Autoplay, ABubbleFlungPastTheWallOfARoundBoardLeavesPlay) {
    nlohmann::json result = Result(PlayLevel(54, 20));
    EXPECT_NE(result.value("result", ""), "") << result.dump();
}

// In a window too the run ends with its level, long before its bound.
TEST(Autoplay, AWindowedRunEndsWhenItsLevelEnds) {
    constexpr long kBound = 20000;
    nlohmann::json result = Result(PlayLevel(1, 1, {}, false, kBound));
    EXPECT_TRUE(Won(result));
    EXPECT_LT(result.value("frames", kBound), kBound);
}

class ShippedLevelSample : public ::testing::TestWithParam<int> {};

// The sample the sanitizer build plays: every level with every seed of 1-5 is tests/levels.
TEST_P(ShippedLevelSample, IsWonByTheAutoplayWithOneOfTheFirstFiveSeedsAndBreaksNoRule) {
    std::string last;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        last = PlayLevel(GetParam(), seed);
        if (Won(Result(last))) return;
    }
    ADD_FAILURE() << "level " << GetParam() << " was not won; last run: " << last;
}

INSTANTIATE_TEST_SUITE_P(Sample, ShippedLevelSample, ::testing::Range(1, 11), LevelTestName);
