/*
 * Plays each chosen level with a range of seeds, each run in a child process, and condenses the
 * results into a table and an optional SVG chart. Report drives it: level numbers become command
 * lines, ChildProcesses runs them in parallel, ParseRun turns each outcome into a Run, and
 * Summarise folds the runs of a level into one Row, which the table and the chart are drawn from.
 * Runs are matched to their level and seed by position, so the command list and the list of plays
 * must stay in step. The goals are parsed in this process through LevelData's static state, which
 * is reset around each use.
 */
#include "app/LevelsReport.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/CommandLineChecks.h"
#include "board/ItemKind.h"
#include "board/LevelData.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "rules/TargetManager.h"

namespace fs = std::filesystem;

namespace {

// Takes a copy because it has to sort. An even count averages the middle pair: 3, 1, 8, 4 sorts to
// 1, 3, 4, 8 and gives 3.5. No values give nullopt, which lets the table tell "no wins" from a
// median of 0.
std::optional<double> Median(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Last line that is not blank, taken from a child's error stream as the likeliest reason for its
// failure; empty when there is none.
std::string LastLine(const std::string& text) {
    std::istringstream lines(text);
    std::string line, last;
    while (std::getline(lines, line))
        if (line.find_first_not_of(" \t\r") != std::string::npos) last = line;
    return last;
}

// The game prints its result as the last line that is a JSON object.
std::optional<nlohmann::json> ResultLine(const std::string& out) {
    std::istringstream lines(out);
    std::string line;
    std::optional<nlohmann::json> found;
    while (std::getline(lines, line)) {
        if (line.empty() || line.front() != '{') continue;
        // With exceptions switched off, malformed JSON yields a discarded value, which is no
        // object and is skipped. Log lines that merely start with a brace therefore do no harm,
        // and a later match replaces an earlier one.
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        if (parsed.is_object() && parsed.contains("result")) found = std::move(parsed);
    }
    return found;
}

fs::path LevelFolder(const LevelsReport::Options& options) {
    return (options.assets.empty() ? engine::Assets::DefaultRoots().front() : options.assets) / "Levels";
}

// Numbered level files of the folder within the range, in level order.
std::vector<int> LevelNumbers(const LevelsReport::Options& options) {
    std::vector<int> levels;
    std::error_code ec;
    // Given the error code, a folder that cannot be opened yields an empty range instead of an
    // exception, and Report then says that there are no level files.
    for (const auto& entry : fs::directory_iterator(LevelFolder(options), ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".txt") continue;
        std::optional<std::int32_t> number = LevelData::ParseNumber(entry.path().stem().string());
        // A last of 0 or less means no upper limit.
        if (!number || *number < options.first || (options.last > 0 && *number > options.last)) continue;
        levels.push_back(*number);
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

// Name of the level's goal for the table and the bar colour. It stays "?" when the text does not
// parse or leaves no target manager, and the chart then draws the bar grey.
std::string GoalOf(int level, const LevelsReport::Options& options) {
    std::ifstream in(LevelFolder(options) / (std::to_string(level) + ".txt"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    engine::LogCapture quiet; // a broken file shows in the runs themselves
    // Reset before the parse keeps an earlier level's data out of the answer; the one at the end
    // leaves nothing behind for later code.
    LevelData::Reset();
    std::string goal = "?";
    if (LevelData::ProcesDataFromString(text.str()) && LevelData::targetManager)
        goal = ToString(LevelData::GetTarget());
    LevelData::Reset();
    return goal;
}

// Runs of this very program are forks of it that play their command line as the program would:
// each a process of its own, without paying for the program's start again.
bool IsThisProgram(const fs::path& game) {
    std::error_code ec;
    // Compares the files themselves, not their paths, so a link to the binary also matches. An
    // error counts as "not this program".
    return fs::equivalent(game, "/proc/self/exe", ec);
}

// Body of a forked run: hands the command to the program's own entry point. The argv pointers
// borrow from command, which outlives the call; the closing null follows the argv convention and
// is not counted in argc.
int PlayHere(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& arg : command)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    return RunCommandLine(static_cast<int>(command.size()), argv.data());
}

// Whether the game binary has the rules checker (it came later than the autoplay).
bool HasRulesChecker(const fs::path& game) {
    if (IsThisProgram(game)) return true;
    // Another binary is asked for its help text, and --check is passed on only if it is mentioned
    // there.
    auto outcome = ChildProcesses::RunAll({{game.string(), "--help"}}, 1).front();
    return outcome.out.find("--check") != std::string::npos;
}

// The run as a single game run: headless, its profile in memory.
std::vector<std::string> RunCommand(const LevelsReport::Options& options, int level, int seed, bool check) {
    std::vector<std::string> command = {options.game.string(), "--level",      std::to_string(level),
                                        "--headless",          "--autoplay",   "--seed",
                                        std::to_string(seed),  "--result-json"};
    if (check) command.push_back("--check");
    if (!options.assets.empty()) {
        command.push_back("--assets");
        command.push_back(options.assets.string());
    }
    return command;
}

std::string Cell(const std::optional<double>& value, const char* format) {
    // The format is chosen at run time, so fmt::runtime is needed to skip the compile-time check
    // of format strings.
    return value ? fmt::format(fmt::runtime(format), *value) : std::string("-");
}

void PrintProblems(const std::vector<LevelsReport::Run>& runs, std::ostream& out) {
    // ParseRun sets at most one of the two texts, so a run it produced gets one line at most.
    for (const auto& run : runs) {
        if (!run.ruleBroken.empty())
            out << "level " << run.level << " seed " << run.seed << ": rule broken: " << run.ruleBroken
                << "\n";
        if (!run.error.empty())
            out << "level " << run.level << " seed " << run.seed << ": " << run.error << "\n";
    }
}

void PrintSummary(const std::vector<LevelsReport::Run>& runs, double wallSeconds, std::ostream& out) {
    std::map<std::string, int> results;
    int broken = 0, errors = 0;
    for (const auto& run : runs) {
        if (!run.result.empty()) ++results[run.result];
        broken += !run.ruleBroken.empty();
        errors += !run.error.empty();
    }
    // Indexing the map creates a zero for a result that never occurred. A run that broke a rule
    // can also be counted under its result, so the figures need not add up to the number of runs.
    out << fmt::format("{} runs: {} won, {} lost, {} timed out, {} rules broken, {} errors; {:.1f} s wall\n",
                       runs.size(), results["won"], results["lost"], results["timeout"], broken, errors,
                       wallSeconds);
}

bool WriteSvg(const fs::path& file, const std::string& svg, std::ostream& out) {
    std::ofstream stream(file, std::ios::binary);
    stream << svg;
    // One test covers a failed open too, because writing to a stream that did not open leaves it
    // in a failed state.
    if (!stream) {
        out << file.string() << ": cannot be written\n";
        return false;
    }
    out << "chart written to " << file.string() << "\n";
    return true;
}

// "7" gives 7 to 7 and "3-9" gives 3 to 9, while "0-4" and "9-3" are refused. Without a dash, find
// returns npos and the first substr takes the whole text.
std::optional<std::pair<int, int>> ParseRange(const std::string& text) {
    size_t dash = text.find('-');
    auto first = LevelData::ParseNumber(text.substr(0, dash));
    auto last = dash == std::string::npos ? first : LevelData::ParseNumber(text.substr(dash + 1));
    if (!first || !last || *first < 1 || *last < *first) return std::nullopt;
    return std::make_pair(*first, *last);
}

} // namespace

// Turns a child's output into a Run. Without a result line only level, seed and error are filled
// in, and the empty result is what Summarise later recognises such a run by.
LevelsReport::Run LevelsReport::ParseRun(int level, int seed, const ChildProcesses::Outcome& outcome) {
    Run run;
    run.level = level;
    run.seed = seed;
    std::optional<nlohmann::json> line = ResultLine(outcome.out);
    if (!line) {
        // A failure noted by the process runner takes precedence over the child's own last error
        // line.
        std::string why = outcome.failure.empty() ? LastLine(outcome.err) : outcome.failure;
        run.error = fmt::format("no result (exit {}){}{}", outcome.exitCode, why.empty() ? "" : ": ", why);
        return run;
    }
    const nlohmann::json& json = *line;
    // value() supplies the default for a field the line lacks, so a result with fewer fields is
    // still accepted.
    run.result = json.value("result", std::string());
    run.score = json.value("score", 0);
    run.stars = json.value("stars", 0);
    run.shots = json.value("shots", 0);
    run.movesLeft = json.value("moves_left", 0);
    run.seconds = json.value("game_seconds", 0.0);
    run.ruleBroken = json.value("rule_broken", std::string());
    // A checker that stopped the run says so on its error stream even without the field.
    if (run.ruleBroken.empty() && outcome.exitCode != 0)
        run.error = fmt::format("exit {}: {}", outcome.exitCode, LastLine(outcome.err));
    return run;
}

// Gives one row per entry of goals, in that order, so a level without any runs still appears, with
// zeros and empty medians.
std::vector<LevelsReport::Row>
LevelsReport::Summarise(const std::vector<Run>& runs, const std::vector<std::pair<int, std::string>>& goals) {
    std::vector<Row> rows;
    for (const auto& [level, goal] : goals) {
        Row row;
        row.level = level;
        row.goal = goal;
        std::vector<double> moves, scores, shots, seconds;
        for (const Run& run : runs) {
            if (run.level != level) continue;
            ++row.runs;
            row.broken += !run.ruleBroken.empty();
            row.errors += !run.error.empty();
            // Runs without a result count in runs and errors but add nothing to the medians.
            if (run.result.empty()) continue;
            shots.push_back(run.shots);
            seconds.push_back(run.seconds);
            // Shots and seconds are medians over all runs with a result, whereas moves left, score
            // and stars come from wins only.
            if (run.result != "won") continue;
            ++row.wins;
            moves.push_back(run.movesLeft);
            scores.push_back(run.score);
            // Counts are cumulative: a win with 2 stars raises stars[0] and stars[1], so each
            // entry holds the wins with at least that many stars.
            for (int k = 0; k < 3; ++k)
                row.stars[k] += run.stars > k;
        }
        row.movesLeft = Median(moves);
        row.score = Median(scores);
        row.shots = Median(shots).value_or(0);
        row.seconds = Median(seconds).value_or(0);
        rows.push_back(row);
    }
    return rows;
}

// The header and the rows use the same column widths, which must be changed together. Compound
// cells such as "3/5" are built as strings first so that they can be aligned as a whole.
void LevelsReport::PrintTable(const std::vector<Row>& rows, std::ostream& out) {
    out << fmt::format("{:>5}  {:<10}  {:>7}  {:>10}  {:>11}  {:>5}  {:>7}  {:>6}  {:>6}  {:>6}\n", "level",
                       "goal", "wins", "moves left", "stars 1/2/3", "shots", "seconds", "score", "broken",
                       "errors");
    for (const Row& row : rows) {
        std::string wins = fmt::format("{}/{}", row.wins, row.runs);
        std::string stars = fmt::format("{}/{}/{}", row.stars[0], row.stars[1], row.stars[2]);
        out << fmt::format("{:>5}  {:<10}  {:>7}  {:>10}  {:>11}  {:>5.0f}  {:>7.1f}  {:>6}  {:>6}  {:>6}\n",
                           row.level, row.goal, wins, Cell(row.movesLeft, "{:.1f}"), stars, row.shots,
                           row.seconds, Cell(row.score, "{:.0f}"), row.broken, row.errors);
    }
}

// Draws one bar per row for the win rate and a line for the median moves left, each with its own
// scale: rates on the left, moves on the right.
std::string LevelsReport::Svg(const std::vector<Row>& rows, int seeds) {
    const double barWidth = 14, left = 56, right = 56, top = 48, plot = 220;
    // Wide enough for the title and the legend however few the levels.
    const double width =
        std::max(600.0, left + right + barWidth * static_cast<double>(std::max<size_t>(rows.size(), 1)));
    const double height = top + plot + 56;
    // Starting at 1 keeps yMoves from dividing by zero when no level was won or each median is 0.
    double mostMoves = 1;
    for (const Row& row : rows)
        mostMoves = std::max(mostMoves, row.movesLeft.value_or(0));
    auto x = [&](size_t i) { return left + barWidth * static_cast<double>(i); };
    // SVG's y axis points down, so the rate is inverted: 1 lands at 48, 0.5 at 158 and 0 at 268,
    // the foot of the plot.
    auto yRate = [&](double rate) { return top + plot * (1 - rate); };
    auto yMoves = [&](double moves) { return top + plot * (1 - moves / mostMoves); };
    // The keys must equal the goal names GoalOf returns; any other goal gets a grey bar. The
    // legend below is drawn from this same map.
    const std::map<std::string, const char*> colours = {
        {"RescuePets", "#36c84a"}, {"Top", "#2f8cff"}, {"Round", "#a54cff"}};

    std::ostringstream svg;
    svg << fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{:.0f}" height="{:.0f}" )"
                       R"(font-family="sans-serif" font-size="11">)"
                       "\n",
                       width, height);
    svg << fmt::format(
        R"(<rect width="100%" height="100%" fill="#ffffff"/>)"
        "\n"
        R"(<text x="{:.0f}" y="20" font-size="14">Win rate (bars) and median moves left (line) )"
        R"(by level, {} seeds</text>)"
        "\n",
        left, seeds);
    for (double rate : {0.0, 0.5, 1.0})
        svg << fmt::format(R"(<line x1="{:.0f}" x2="{:.0f}" y1="{:.1f}" y2="{:.1f}" stroke="#dddddd"/>)"
                           R"(<text x="{:.0f}" y="{:.1f}" text-anchor="end">{:.0f}%</text>)"
                           "\n",
                           left, width - right, yRate(rate), yRate(rate), left - 6, yRate(rate) + 4,
                           rate * 100);
    for (double moves : {0.0, mostMoves / 2, mostMoves})
        svg << fmt::format(R"(<text x="{:.0f}" y="{:.1f}" fill="#e07000">{:.0f}</text>)"
                           "\n",
                           width - right + 6, yMoves(moves) + 4, moves);
    std::string line;
    bool pen = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        double rate = row.runs ? static_cast<double>(row.wins) / row.runs : 0;
        auto colour = colours.find(row.goal);
        svg << fmt::format(R"(<rect x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}" fill="{}">)"
                           R"(<title>level {} ({}): {} of {} won</title></rect>)"
                           "\n",
                           x(i) + 1, yRate(rate), barWidth - 2, plot * rate,
                           colour == colours.end() ? "#999999" : colour->second, row.level, row.goal,
                           row.wins, row.runs);
        // Labels only the first bar and levels divisible by 5, since a bar is too narrow for a
        // number on each.
        if (i == 0 || row.level % 5 == 0)
            svg << fmt::format(R"(<text x="{:.1f}" y="{:.1f}" text-anchor="middle">{}</text>)"
                               "\n",
                               x(i) + barWidth / 2, top + plot + 14, row.level);
        // The line breaks where a level has no win to take moves from.
        if (row.movesLeft)
            line += fmt::format("{}{:.1f},{:.1f}", pen ? " L" : " M", x(i) + barWidth / 2,
                                yMoves(*row.movesLeft));
        // Medians of 4, none, 6, 5 give a move, nothing, a move and a line, so the lone first
        // point draws no segment and the gap stays open.
        pen = row.movesLeft.has_value();
    }
    svg << R"(<path fill="none" stroke="#e07000" stroke-width="2" d=")" << line << "\"/>\n";
    double legendY = top + plot + 36;
    double legendX = left;
    for (const auto& [goal, colour] : colours) {
        svg << fmt::format(R"(<rect x="{:.0f}" y="{:.0f}" width="10" height="10" fill="{}"/>)"
                           R"(<text x="{:.0f}" y="{:.0f}">{}</text>)"
                           "\n",
                           legendX, legendY - 9, colour, legendX + 14, legendY, goal);
        legendX += 100;
    }
    svg << fmt::format(
        R"(<line x1="{:.0f}" x2="{:.0f}" y1="{:.0f}" y2="{:.0f}" stroke="#e07000" stroke-width="2"/>)"
        R"(<text x="{:.0f}" y="{:.0f}">median moves left of wins</text>)"
        "\n",
        legendX, legendX + 20, legendY - 4, legendY - 4, legendX + 26, legendY);
    svg << "</svg>\n";
    return svg.str();
}

int LevelsReport::Report(const Options& options, std::ostream& out) {
    const std::vector<int> levels = LevelNumbers(options);
    if (levels.empty()) {
        out << LevelFolder(options).string() << ": no level files in the range\n";
        return 1;
    }
    // The command line already enforces this range; the test here serves direct callers of Report.
    if (options.seeds < 1) {
        out << "--seeds must be 1 or more\n";
        return 1;
    }
    const bool check = HasRulesChecker(options.game);
    // 0 jobs means one per processor, and hardware_concurrency may itself return 0 when it cannot
    // tell, hence the floor of 1.
    const unsigned jobs = options.jobs ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    out << fmt::format("levels report: {} levels x {} seeds, {} jobs, rules checker {}\n", levels.size(),
                       options.seeds, jobs, check ? "on" : "off (the game has none)");
    std::vector<std::vector<std::string>> commands;
    // plays[i] is the level and seed of commands[i], the only link from an outcome back to its
    // run. Levels 1 and 2 with two seeds are queued as (2,1), (2,2), (1,1), (1,2).
    std::vector<std::pair<int, int>> plays;
    // Later levels take longer: started first, the short early ones fill the end of the report.
    for (auto level = levels.rbegin(); level != levels.rend(); ++level)
        for (int seed = 1; seed <= options.seeds; ++seed) {
            commands.push_back(RunCommand(options, *level, seed, check));
            plays.emplace_back(*level, seed);
        }
    auto started = std::chrono::steady_clock::now();
    std::vector<ChildProcesses::Outcome> outcomes = ChildProcesses::RunAll(
        commands, jobs, IsThisProgram(options.game) ? PlayHere : ChildProcesses::InProcess());
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::vector<Run> runs;
    for (size_t i = 0; i < outcomes.size(); ++i)
        runs.push_back(ParseRun(plays[i].first, plays[i].second, outcomes[i]));
    // Brings the levels back into ascending order after the reversed queue; being stable, the sort
    // keeps the seeds of each level in order.
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.level < b.level; });
    std::vector<std::pair<int, std::string>> goals;
    for (int level : levels)
        goals.emplace_back(level, GoalOf(level, options));
    std::vector<Row> rows = Summarise(runs, goals);
    PrintTable(rows, out);
    PrintProblems(runs, out);
    PrintSummary(runs, wall, out);
    // Asking for no chart counts as written, so only a chart that was requested and could not be
    // saved affects the status.
    bool written = options.svg.empty() || WriteSvg(options.svg, Svg(rows, options.seeds), out);
    // Lost or timed-out runs do not make the report fail by themselves; a broken rule or an error
    // does.
    bool clean = std::all_of(runs.begin(), runs.end(),
                             [](const Run& run) { return run.ruleBroken.empty() && run.error.empty(); });
    return clean && written ? 0 : 1;
}

void LevelsReport::Add(CLI::App& levels, int& exitCode, std::ostream& out) {
    // What the parser fills in: paths arrive as plain strings and the range as text, to be
    // converted in the callback. Shared ownership keeps it alive until then.
    struct Given {
        Options options;
        std::string range;
        std::string svg;
        std::string assets;
    };
    auto given = std::make_shared<Given>();
    CLI::App* command =
        levels.add_subcommand("report", "Play every level with the autoplay and tabulate how it went");
    command->add_option("--seeds", given->options.seeds, "Seeds 1..N per level")
        ->type_name("N")
        ->capture_default_str()
        ->check(CommandLineChecks::Whole(1, 10000));
    command->add_option("--jobs", given->options.jobs, "Runs at once (default: one per processor)")
        ->type_name("J")
        ->check(CommandLineChecks::Whole(1u, 1024u));
    command->add_option("--svg", given->svg, "Write the difficulty curve to this SVG file")
        ->type_name("FILE");
    command->add_option("--levels", given->range, "Only these levels: N or A-B")->type_name("A-B");
    command->add_option("--assets", given->assets, "Asset folder with Levels/ and the catalogue")
        ->type_name("DIR");
    command->callback([given, &exitCode, &out] {
        // Works on a copy, leaving the parsed values as they were. Without --levels, first and
        // last keep the defaults from Options.
        Options options = given->options;
        if (!given->range.empty()) {
            auto range = ParseRange(given->range);
            if (!range) {
                out << "--levels wants N or A-B with 1 <= A <= B, got '" << given->range << "'\n";
                // A malformed range ends with status 2, apart from the 1 used for a report that
                // failed.
                exitCode = 2;
                return;
            }
            std::tie(options.first, options.last) = *range;
        }
        options.svg = given->svg;
        options.assets = given->assets;
        std::error_code ec;
        // The game to play is the running binary itself, resolved to its real path, so the runs
        // normally go through PlayHere rather than a fresh program start.
        options.game = fs::read_symlink("/proc/self/exe", ec);
        if (ec) {
            out << "the game's own binary cannot be found: " << ec.message() << "\n";
            exitCode = 1;
            return;
        }
        exitCode = Report(options, out);
    });
}
