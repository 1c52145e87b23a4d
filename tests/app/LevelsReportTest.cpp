// The level designer's report: what one run printed, the table it makes, the chart, and real runs
// of the game binary.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/ChildProcesses.h"
#include "app/LevelsReport.h"

namespace fs = std::filesystem;

namespace {

using ReportRun = LevelsReport::Run;

// Fills the outcome in field order. An empty `failure` means the child ended by itself and
// `exitCode` is its own; a child killed by a signal is written with -1 and the reason.
ChildProcesses::Outcome Printed(std::string out, std::string err, int exitCode, std::string failure = "") {
    return {std::move(out), std::move(err), exitCode, std::move(failure)};
}

// Shots and seconds are the same for every win, so a test that mixes in other runs can tell what
// those add.
ReportRun Won(int level, int seed, int moves, int score, int stars) {
    LevelsReport::Run run;
    run.level = level;
    run.seed = seed;
    run.result = "won";
    run.movesLeft = moves;
    run.score = score;
    run.stars = stars;
    run.shots = 10;
    run.seconds = 30;
    return run;
}

// The search resumes one character after each hit, so overlapping matches count as well.
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

LevelsReport::Options RealGame() {
    LevelsReport::Options options;
    options.game = BUBBLECUB_GAME_BINARY;
    options.jobs = 2;
    return options;
}

} // namespace

TEST(LevelsReport, ReadsWhatARunPrintedAndHowItEnded) {
    // The adjacent literals join into one line, as the game prints its result.
    const std::string won =
        R"({"level": 3, "result": "won", "score": 2400, "stars": 2, "shots": 12, "moves_left": 21, )"
        R"("frames": 1500, "game_seconds": 25.50, "rule_broken": ""})";
    struct Case {
        const char* what;
        ChildProcesses::Outcome outcome;
        // `errorHas` is a fragment the error must contain; left empty, it demands that there is no
        // error at all.
        std::string result, ruleBroken, errorHas;
    };
    // The exit code alone does not decide. A broken rule with exit 1 is a finding about the run
    // and leaves `error` empty, while a win with exit 1 keeps its result and still carries an
    // error. With no result line, the error takes the last thing said on stderr or the signal.
    const Case cases[] = {
        {"a win after log lines", Printed("GameState: Playing\n" + won + "\n", "", 0), "won", "", ""},
        {"a broken rule",
         Printed(R"j({"level": 3, "result": "lost", "rule_broken": "cells: two bubbles in one (frame 9)"})j",
                 "cells: two bubbles in one (frame 9)\n", 1),
         "lost", "cells: two bubbles in one (frame 9)", ""},
        {"a level that cannot be played",
         Printed("", "GameState: Loading\nLevel 3 cannot be played: bad row\n", 1), "", "",
         "exit 1): Level 3 cannot be played: bad row"},
        {"a crash", Printed("GameState: Playing\n", "", -1, "killed by signal Segmentation fault"), "", "",
         "killed by signal Segmentation fault"},
        {"a result and a failing exit", Printed(won + "\n", "store cannot be written\n", 1), "won", "",
         "exit 1: store cannot be written"},
        {"garbage where the result should be", Printed("{not json\n", "", 0), "", "", "no result (exit 0)"},
    };
    for (const Case& c : cases) {
        // The printed line holds no seed, so the 7 checked below can come only from this argument.
        LevelsReport::Run run = LevelsReport::ParseRun(3, 7, c.outcome);
        EXPECT_EQ(run.result, c.result) << c.what;
        EXPECT_EQ(run.ruleBroken, c.ruleBroken) << c.what;
        if (c.errorHas.empty())
            EXPECT_EQ(run.error, "") << c.what;
        else
            EXPECT_NE(run.error.find(c.errorHas), std::string::npos) << c.what << ": " << run.error;
        EXPECT_EQ(run.seed, 7) << c.what;
    }
    LevelsReport::Run run = LevelsReport::ParseRun(3, 1, Printed(won, "", 0));
    EXPECT_EQ(run.score, 2400);
    EXPECT_EQ(run.stars, 2);
    EXPECT_EQ(run.shots, 12);
    EXPECT_EQ(run.movesLeft, 21);
    EXPECT_DOUBLE_EQ(run.seconds, 25.5);
}

TEST(LevelsReport, ARowTakesMovesStarsAndScoreFromWinsOnly) {
    ReportRun lost;
    lost.level = 4;
    lost.result = "lost";
    lost.shots = 40;
    lost.seconds = 90;
    ReportRun broken;
    broken.level = 4;
    broken.ruleBroken = "x";
    broken.result = "lost";
    ReportRun failed;
    failed.level = 4;
    failed.error = "no result";
    // Level 4 gets five runs: two wins, a loss, a broken rule and a run without a result. The win
    // of level 5 must not leak into its row.
    std::vector<ReportRun> runs = {Won(4, 1, 10, 2000, 1), Won(4, 2, 20, 3000, 3), lost, broken, failed,
                                   Won(5, 1, 7, 500, 2)};
    // The map decides which rows exist and in what order: level 6 has no runs and still gets one.
    auto rows = LevelsReport::Summarise(runs, {{4, "Top"}, {5, "Round"}, {6, "RescuePets"}});
    ASSERT_EQ(rows.size(), 3u);
    const auto& four = rows[0];
    EXPECT_EQ(four.goal, "Top");
    EXPECT_EQ(four.runs, 5);
    EXPECT_EQ(four.wins, 2);
    EXPECT_EQ(four.movesLeft, 15.0) << "the median of an even count is the mean of the middle two";
    EXPECT_EQ(four.score, 2500.0);
    // Stars are counted as "at least this many". Wins with 1 and 3 stars give two runs with one or
    // more, one with two or more and one with three.
    EXPECT_EQ(four.stars[0], 2);
    EXPECT_EQ(four.stars[1], 1);
    EXPECT_EQ(four.stars[2], 1);
    // The median of 10, 10, 40 and the broken run's unset count stays at 10, where a mean would be
    // pulled up by the 40.
    EXPECT_EQ(four.shots, 10.0) << "over the four runs that gave a result";
    EXPECT_EQ(four.broken, 1);
    EXPECT_EQ(four.errors, 1);
    EXPECT_EQ(rows[1].movesLeft, 7.0);
    EXPECT_EQ(rows[2].runs, 0);
    // `movesLeft` is optional: no value is different from a win with 0 moves left.
    EXPECT_FALSE(rows[2].movesLeft) << "no win, no moves left to show";

    std::ostringstream table;
    LevelsReport::PrintTable(rows, table);
    EXPECT_NE(table.str().find("Top"), std::string::npos);
    EXPECT_NE(table.str().find("2/5"), std::string::npos);
    EXPECT_NE(table.str().find("2/1/1"), std::string::npos);
}

TEST(LevelsReport, TheChartHasABarPerLevelAndBreaksTheLineWhereNoRunWon) {
    // Three levels won 4, 0 and 2 times out of 4. The middle one has no `movesLeft`, which is what
    // must break the line.
    std::vector<LevelsReport::Row> rows(3);
    for (int i = 0; i < 3; ++i) {
        rows[i].level = i + 1;
        rows[i].goal = "RescuePets";
        rows[i].runs = 4;
    }
    rows[0].wins = 4;
    rows[0].movesLeft = 20;
    rows[1].wins = 0;
    rows[2].wins = 2;
    rows[2].movesLeft = 10;
    std::string svg = LevelsReport::Svg(rows, 4);
    EXPECT_EQ(Count(svg, "<title>level "), 3);
    std::smatch height;
    // The height is tied to the fill colour and the title after it, so other rectangles in the
    // chart are not taken for bars. Changing the attribute order or the colour in the chart means
    // changing this pattern.
    std::regex bar(R"re(height="([0-9.]+)" fill="#36c84a"><title>level (\d))re");
    std::vector<double> heights;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), bar); it != std::sregex_iterator(); ++it)
        heights.push_back(std::stod((*it)[1]));
    ASSERT_EQ(heights.size(), 3u);
    EXPECT_DOUBLE_EQ(heights[1], 0);
    // 2 of 4 wins must stand exactly half as high as 4 of 4, so bars grow in proportion from zero.
    EXPECT_DOUBLE_EQ(heights[2], heights[0] / 2);
    std::smatch path;
    // The search stops at the first match, so the moves line must come before any other path in
    // the chart.
    ASSERT_TRUE(std::regex_search(svg, path, std::regex(R"re(d="([^"]*)")re")));
    // Each "M" starts a new stretch and each "L" joins two points. Levels 1 and 3 are stretches of
    // a single point, so there are two starts and no join.
    EXPECT_EQ(Count(path[1], "M"), 2) << path[1];
    EXPECT_EQ(Count(path[1], "L"), 0) << "level 2 has no moves to join across";
}

TEST(LevelsReport, PlaysTheLevelsWithTheGameAndDrawsTheChart) {
    fs::path svg = fs::temp_directory_path() / ("bubblecub-report-" + std::to_string(::getpid()) + ".svg");
    LevelsReport::Options options = RealGame();
    options.first = 1;
    options.last = 2;
    options.seeds = 2;
    options.svg = svg;
    std::ostringstream out;
    EXPECT_EQ(LevelsReport::Report(options, out), 0) << out.str();
    const std::string report = out.str();
    EXPECT_NE(report.find("2 levels x 2 seeds"), std::string::npos) << report;
    // The level number is right-aligned in five characters, and the leading newline makes sure
    // that the match starts a row.
    for (const char* row : {"\n    1  RescuePets", "\n    2  RescuePets"})
        EXPECT_NE(report.find(row), std::string::npos) << row << " in\n" << report;
    EXPECT_NE(report.find("4 runs: "), std::string::npos) << report;
    std::ifstream chart(svg);
    std::stringstream text;
    text << chart.rdbuf();
    // One bar for each level, although four runs were played.
    EXPECT_EQ(Count(text.str(), "<title>level "), 2);
    fs::remove(svg);
}

TEST(LevelsReport, RunsThatGiveNoResultAreListedAndFailTheReport) {
    LevelsReport::Options options = RealGame();
    // The game refuses both levels of this folder in the range, so one seed each gives two runs
    // and two errors.
    options.assets = fs::path(BUBBLECUB_TEST_DATA) / "levels" / "broken";
    options.first = 2;
    options.last = 3;
    options.seeds = 1;
    std::ostringstream out;
    EXPECT_EQ(LevelsReport::Report(options, out), 1);
    EXPECT_NE(out.str().find("level 2 seed 1: no result (exit 1)"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("2 errors"), std::string::npos) << out.str();
}

TEST(LevelsReport, AnEmptyRangeOrAMissingGameIsAClearError) {
    LevelsReport::Options options = RealGame();
    // No level has so high a number, so the report has nothing to play and must say so instead of
    // printing an empty table.
    options.first = 900;
    std::ostringstream none;
    EXPECT_EQ(LevelsReport::Report(options, none), 1);
    EXPECT_NE(none.str().find("no level files in the range"), std::string::npos) << none.str();

    // Fresh options, or the range that starts at 900 would hide the error about the missing game.
    options = RealGame();
    options.game = "/nonexistent/bubblecub";
    options.first = options.last = 1;
    options.seeds = 1;
    std::ostringstream missing;
    EXPECT_EQ(LevelsReport::Report(options, missing), 1);
    EXPECT_NE(missing.str().find("cannot start /nonexistent/bubblecub"), std::string::npos) << missing.str();
}

namespace {

// The table's line of one level, as the report printed it.
std::string RowOf(const std::string& report, int level) {
    std::istringstream lines(report);
    std::string line;
    // The two spaces after the number keep level 1 from matching the row of level 17, and the
    // non-space after them asks for a goal in the next column.
    const std::regex row("^ +" + std::to_string(level) + "  \\S");
    while (std::getline(lines, line))
        if (std::regex_search(line, row)) return line;
    // Callers must rule out the empty string before comparing, or two missing rows would count as
    // equal.
    return "";
}

} // namespace

// The game's own report plays its runs in forks of itself: each row must be what the same runs
// give as single processes of the game.
TEST(LevelsReport, PlaysTheLevelsWithTheGameItselfAsItsSingleRunsDo) {
    const fs::path data = fs::temp_directory_path() / ("bubblecub-rows-" + std::to_string(::getpid()));
    const int levels[] = {1, 17};
    // The order matters below: entries 0 to 3 are the single runs (level 1 seeds 1 and 2, then
    // level 17 seeds 1 and 2), entries 4 and 5 the two reports. Each single run has its own data
    // folder, so runs side by side do not share a profile.
    std::vector<std::vector<std::string>> commands;
    for (int level : levels)
        for (int seed = 1; seed <= 2; ++seed)
            commands.push_back({BUBBLECUB_GAME_BINARY, "--level", std::to_string(level), "--headless",
                                "--autoplay", "--seed", std::to_string(seed), "--check", "--result-json",
                                "--data-dir",
                                (data / (std::to_string(level) + "-" + std::to_string(seed))).string()});
    for (int level : levels)
        commands.push_back({BUBBLECUB_GAME_BINARY, "levels", "report", "--levels", std::to_string(level),
                            "--seeds", "2", "--jobs", "2"});
    // Up to three processes run at a time, yet the outcomes are read by the index of their
    // command, not by which ended first.
    const auto outcomes = ChildProcesses::RunAll(commands, 3);
    fs::remove_all(data);
    std::vector<ReportRun> runs;
    // Turns the index back into level and seed: i = 3 gives levels[1], which is 17, and seed 2.
    for (size_t i = 0; i < 4; ++i)
        runs.push_back(LevelsReport::ParseRun(levels[i / 2], static_cast<int>(i % 2) + 1, outcomes[i]));
    for (size_t i = 0; i < 2; ++i) {
        const std::string& report = outcomes[4 + i].out;
        EXPECT_EQ(outcomes[4 + i].exitCode, 0) << report << outcomes[4 + i].err;
        const std::string printed = RowOf(report, levels[i]);
        ASSERT_FALSE(printed.empty()) << report;
        // The goal is the report's own column; the rest comes from the single runs.
        std::istringstream columns(printed);
        std::string number, goal;
        columns >> number >> goal;
        std::ostringstream expected;
        // Going through the same summary and table code makes the rows comparable as text, so a
        // difference comes from the runs and not from the formatting.
        LevelsReport::PrintTable(LevelsReport::Summarise(runs, {{levels[i], goal}}), expected);
        EXPECT_EQ(printed, RowOf(expected.str(), levels[i]));
    }
}

// A forked run that crashes or fails is reported as itself; the runs beside it keep their results,
// and nothing the parent had not yet written shows in a child's output.
TEST(LevelsReport, RunsThatGiveNoResultInAForkAreTheirsAlone) {
    // Runs in the forked child in place of another program. The first word is the program name,
    // the second picks the behaviour, and the returned value becomes the child's exit code.
    auto play = [](const std::vector<std::string>& command) {
        // An abort, not a fault: the sanitizers would turn a fault into an ordinary exit.
        if (command[1] == "crash") std::abort();
        std::printf("played %s\n", command[1].c_str());
        std::fprintf(stderr, "said %s\n", command[1].c_str());
        return command[1] == "fail" ? 3 : 0;
    };
    // Without a newline or a flush, this text can still sit in the stdio buffer at the fork, and
    // each child gets a copy of that buffer. The exact comparison of `out` below fails if a child
    // writes it out.
    std::printf("parent's unwritten line ");
    // Four commands with two at a time, so the crash and the failure happen while other runs are
    // under way or waiting.
    const auto outcomes = ChildProcesses::RunAll(
        {{"game", "one"}, {"game", "crash"}, {"game", "fail"}, {"game", "two"}}, 2, play);
    std::printf("\n");
    ASSERT_EQ(outcomes.size(), 4u);
    struct Expected {
        std::string out, err;
        int exitCode;
        std::string failure;
    };
    // Exit code 3 leaves `failure` empty, because the child ended by itself; only the killed one
    // has a reason, with -1 for the code it never gave.
    const Expected expected[] = {{"played one\n", "said one\n", 0, ""},
                                 {"", "", -1, "killed by signal Aborted"},
                                 {"played fail\n", "said fail\n", 3, ""},
                                 {"played two\n", "said two\n", 0, ""}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(outcomes[i].out, expected[i].out);
        EXPECT_EQ(outcomes[i].err, expected[i].err);
        EXPECT_EQ(outcomes[i].exitCode, expected[i].exitCode);
        EXPECT_EQ(outcomes[i].failure, expected[i].failure);
    }
}
