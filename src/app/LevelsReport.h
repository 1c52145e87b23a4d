#pragma once
// The level designer's tuning tool:
//   levels report [--seeds N] [--jobs J] [--svg FILE] [--levels A-B] [--assets DIR]
// plays every level headless with the autoplay, seeds 1..N, as child processes of the game's own
// binary (one run per process, so a crash stays with its run; forks of this process when it is
// that binary), under the rules checker when the game has it, and prints a table per level;
// --svg draws the difficulty curve.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/ChildProcesses.h"

namespace CLI {
class App;
}

class LevelsReport {
public:
    struct Options {
        int seeds = 5;
        /// Runs at once; 0 is one per processor.
        unsigned jobs = 0;
        /// Where to write the chart; empty for none.
        std::filesystem::path svg;
        /// Asset root handed to the game (its level files, its catalogue); empty for the game's own.
        std::filesystem::path assets;
        /// Levels to play, inclusive; 0 as `last` is up to the last level file.
        int first = 1;
        int last = 0;
        /// The game binary that plays the runs.
        std::filesystem::path game;
    };

    /// One run of one level with one seed.
    struct Run {
        int level = 0;
        int seed = 0;
        /// "won", "lost", "timeout", or empty when the run gave no result.
        std::string result;
        int score = 0;
        int stars = 0;
        int shots = 0;
        int movesLeft = 0;
        double seconds = 0;
        /// The rule the checker found broken; empty when none.
        std::string ruleBroken;
        /// Why the run gave no result; empty when it did.
        std::string error;
    };

    /// A level's line of the table.
    struct Row {
        int level = 0;
        std::string goal;
        int runs = 0;
        int wins = 0;
        /// Over won runs; empty without a win.
        std::optional<double> movesLeft;
        std::optional<double> score;
        /// Won runs that reached at least one, two, three stars.
        int stars[3] = {0, 0, 0};
        /// Over all runs that gave a result.
        double shots = 0;
        double seconds = 0;
        int broken = 0;
        int errors = 0;
    };

    /// Registers "report" under the "levels" command; its exit status goes into exitCode.
    static void Add(CLI::App& levels, int& exitCode, std::ostream& out);

    /// Plays and prints the report; 0 when every run ended with no rule broken, else 1.
    static int Report(const Options& options, std::ostream& out);

    /// What one run printed and how it ended, read into a run.
    static Run ParseRun(int level, int seed, const ChildProcesses::Outcome& outcome);
    /// One row per level, in level order.
    static std::vector<Row> Summarise(const std::vector<Run>& runs,
                                      const std::vector<std::pair<int, std::string>>& goals);
    static void PrintTable(const std::vector<Row>& rows, std::ostream& out);
    /// The difficulty curve: win rate as bars, median moves left as a line, by level.
    static std::string Svg(const std::vector<Row>& rows, int seeds);
};
