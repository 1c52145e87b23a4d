/*
 * Checks the `levels check` and `levels show` commands against the shipped levels and against a
 * folder of deliberately faulty ones. Results are read from two places, the exit code and the text
 * written to a stream the test passes in. One table of expected report lines drives both the
 * checker and a headless run of the game, so the two cannot drift apart in what they accept or how
 * they word a refusal. Some tests call the command functions directly, others go through the
 * command line parser to cover the arguments as well.
 */
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <fstream>
#include <sstream>
#include <unistd.h>

#include "app/LevelsCommands.h"
#include "app/Runner.h"
#include "board/LevelData.h"
#include "platform/Assets.h"
#include "platform/Log.h"

namespace {

// The last folder has to be `Levels`: the game is given the parent as its assets folder, and the
// reports name files as "Levels/N.txt".
const std::filesystem::path kBroken =
    std::filesystem::path(BUBBLECUB_TEST_DATA) / "levels" / "broken" / "Levels";

// Binary mode keeps bytes such as CR LF unchanged. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The exit code starts at -1, so a subcommand that never sets it cannot pass for 0 or 1. Arguments
// the parser refuses make CLI11 throw, which fails the calling test, and `output` is then left as
// it was.
int RunCli(const std::vector<std::string>& args, std::string& output) {
    CLI::App app("bubblecub");
    int exitCode = -1;
    std::ostringstream out;
    LevelsCommands::Add(app, exitCode, out);
    // The first entry stands for the program name, which the parser skips. The other pointers
    // point into `args`, so that vector must outlive the parse.
    std::vector<const char*> argv{"bubblecub"};
    for (const auto& a : args)
        argv.push_back(a.c_str());
    app.parse(static_cast<int>(argv.size()), argv.data());
    output = out.str();
    return exitCode;
}

} // namespace

TEST(LevelsCheck, TheGameLevelsPass) {
    std::ostringstream out;
    EXPECT_EQ(LevelsCommands::Check(LevelsCommands::DefaultLevelDir(), {}, out), 0) << out.str();
    // Counted from the folder itself, so adding a level needs no change here. The count stops at
    // the first missing number.
    int levels = 0;
    while (std::filesystem::exists(LevelsCommands::DefaultLevelDir() / (std::to_string(levels + 1) + ".txt")))
        ++levels;
    // Without a lower bound, a wrong folder would give zero levels and the loop below would check
    // nothing.
    ASSERT_GE(levels, 10);
    for (int level = 1; level <= levels; ++level)
        EXPECT_TRUE(Contains(out.str(), "Levels/" + std::to_string(level) + ".txt: OK (")) << level;
    EXPECT_TRUE(
        Contains(out.str(), std::to_string(levels) + " of " + std::to_string(levels) + " level files OK"));
}

// What `levels check` says of each broken level, and so what the game refuses it with.
struct BrokenLevel {
    int number;
    std::string report; // after "Levels/N.txt"
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `BrokenLevel`. Failures then show the report line in place of the raw bytes of the struct.
void PrintTo(const BrokenLevel& level, std::ostream* os) {
    *os << "Levels/" << level.number << ".txt" << level.report;
}

// A number after the first colon is the line of the level file at fault; entries without one
// concern the level as a whole. The size of this table is also the total in the summary line, and
// its three ": OK" entries (1, 19 and 27) are the 3 expected there, so a new entry needs its file
// and perhaps a new count.
const std::vector<BrokenLevel> kBrokenLevels = {
    {1, ": OK (RescuePets, 11x16, 20 moves, 2 colours, target 1)"},
    {2, ":8: token 99 is outside the catalogue (0..10)"},
    {3, ":7: row has 12 tokens; a board row has at most 11"},
    {4, ": a RescuePets level needs at least one cub"},
    {5, ": the level has no MODE line"},
    {6, ":4: STARS must be three rising scores (one star < two < three)"},
    {7, ":5: POWERUPS needs 4 value(s), found 2"},
    {8, ":2: SIZE gives 3 rows: with a board of 2 rows, shots have no room below it; give at least 14"},
    {9, ":2: SIZE gives 12 columns; the board is 11 wide"},
    {10, ":2: SIZE gives 0 rows; allowed are 1..70"},
    {11, ":2: SIZE gives 71 rows; allowed are 1..70"},
    {12, ":2: SIZE gives -2147483648 columns; the board is 11 wide"},
    {13, ": a Round level needs a centre bubble (a Rotation entry of the catalogue)"},
    {14, ": a Round level needs board rows around its centre"},
    {15, ":3: LIMIT gives 33554432 moves; allowed are 1..999"},
    {16, ":4: STARS score 21474837 is outside 1..999999"},
    {17, ":4: COLOR LIMIT 9 is outside 2..6 (the game has six colours)"},
    {18, ":5: LIMIT is given twice (first on line 3)"},
    {19, ": OK (Round, 11x16, 20 moves, 2 colours, target 1)"}, // a byte order mark and CR LF ends
    {20, ":3: \"99999999999\" is too large"},
    {21, ":1: goal kind 99 is unknown (0 Top, 1 Round, 2 RescuePets)"},
    {22, ":5: token \"\\x1b[2J\\x07\" is not a whole number"},
    {23, ":2: a board row before the SIZE line, which gives the board its size"},
    {24, ":9: board row 3 is beyond the 2 rows SIZE gives"},
    {25, ": the palette holds ORANGE, but the catalogue has no Simple entry of that colour to shoot"},
    {26, ": a Top level with 6 empty top-row cells is won before the first shot (6 win it)"},
    {27, ": OK (Top, 11x16, 20 moves, 3 colours, target 6)"},
};

// The game started on a level as `bubblecub --level N --headless` starts it.
int PlayLevel(int number, const std::filesystem::path& dataDir) {
    RunOptions options;
    options.headless = true;
    // A few frames are enough: a refused level ends the run with 1, and a playable one only has to
    // start and return 0.
    options.frames = 3;
    options.level = number;
    options.assetsDir = kBroken.parent_path().string();
    options.dataDir = dataDir.string();
    options.check = true;
    return Runner(options).Run();
}

TEST(LevelsCheck, ReportsTheBrokenLevelsWithoutRawControlBytes) {
    std::ostringstream out;
    EXPECT_EQ(LevelsCommands::Check(kBroken, {}, out), 1);
    const std::string report = out.str();
    EXPECT_TRUE(Contains(report, "3 of " + std::to_string(kBrokenLevels.size()) + " level files OK\n"))
        << report;
    // This is the real escape byte, while entry 22 of the table spells it as a backslash, an x and
    // two digits: the printable form the report must use.
    EXPECT_FALSE(Contains(report, "\x1b")) << "no raw control byte reaches the terminal";
}

class LevelsAgree : public ::testing::TestWithParam<BrokenLevel> {};

TEST_P(LevelsAgree, TheCheckAndTheGameSayTheSame) {
    const BrokenLevel& level = GetParam();
    std::ostringstream out;
    // The return value is left aside because it speaks for the whole folder, which fails for every
    // case here; only this level's own line matters.
    LevelsCommands::Check(kBroken, {}, out);
    const std::string line = "Levels/" + std::to_string(level.number) + ".txt" + level.report;
    // The newline pins the end of the line, so a report that goes on with more text does not
    // match.
    EXPECT_TRUE(Contains(out.str(), line + "\n")) << line << "\nin:\n" << out.str();

    const bool playable = level.report.starts_with(": OK");
    // Process id and level number together keep cases apart when several test processes run at
    // once.
    const auto dataDir =
        std::filesystem::temp_directory_path() /
        ("bubblecub-agree-" + std::to_string(::getpid()) + "-" + std::to_string(level.number));
    engine::LogCapture quiet;
    // The run's world is gone once it returns, and its class-wide state with it: what the game
    // said is on its error stream.
    ::testing::internal::CaptureStderr();
    // EXPECT and not ASSERT: returning here would leave stderr captured for the tests that follow.
    EXPECT_EQ(PlayLevel(level.number, dataDir), playable ? 0 : 1) << line;
    const std::string said = ::testing::internal::GetCapturedStderr();
    if (!playable) {
        // For level 4 the game must say "cannot be played: Levels/4.txt: a RescuePets level needs
        // at least one cub", the checker's line word for word.
        EXPECT_TRUE(Contains(said, "cannot be played: " + line)) << said << "\nis not\n" << line;
    }
    std::filesystem::remove_all(dataDir);
    LevelData::Reset();
}

INSTANTIATE_TEST_SUITE_P(Broken, LevelsAgree, ::testing::ValuesIn(kBrokenLevels),
                         [](const ::testing::TestParamInfo<BrokenLevel>& info) {
                             // GoogleTest needs these names unique and free of punctuation, so a
                             // level number may stand only once in the table.
                             return "Level" + std::to_string(info.param.number);
                         });

TEST(LevelsCheck, LevelsAreFilesNumberedFromOneWithoutAGap) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("bubblecub-gaps-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Levels");
    const std::string level = ReadAll(kBroken / "1.txt");
    // Each file holds the same good level, so complaints can come only from the names. The
    // temporary streams close at the end of their statement, before the check reads the files.
    for (const char* name : {"1.txt", "2.txt", "5.txt", "01.txt", "notes.txt"})
        std::ofstream(dir / "Levels" / name) << level;
    std::ofstream(dir / "Levels" / "readme.md") << "not a level";
    std::ostringstream out;
    // Five .txt files exist and 1, 2 and 5 are good, hence "3 of 5". Levels 3 and 4 are reported
    // because 5 lies beyond them, but missing files do not enter the total.
    EXPECT_EQ(LevelsCommands::Check(dir / "Levels", kBroken.parent_path() / "LevelEditorBase.json", out), 1);
    const std::string report = out.str();
    for (const char* line :
         {"Levels/3.txt: missing: the levels after 2 can never be reached\n",
          "Levels/4.txt: missing: the levels after 3 can never be reached\n",
          "Levels/01.txt: not a level file name: the game reads levels as <number>.txt, numbered from 1\n",
          "Levels/notes.txt: not a level file name: the game reads levels as <number>.txt, numbered from 1\n",
          "3 of 5 level files OK\n"})
        EXPECT_TRUE(Contains(report, line)) << line << "\nin:\n" << report;
    EXPECT_FALSE(Contains(report, "readme")) << "only .txt files are level files";
    std::filesystem::remove_all(dir);
}

TEST(LevelsCheck, MissingFolderOrCatalogueFails) {
    // Each call gets a stream of its own, so a message cannot be credited to the wrong failure.
    std::ostringstream out;
    EXPECT_EQ(LevelsCommands::Check(kBroken / "nowhere", {}, out), 1);
    EXPECT_TRUE(Contains(out.str(), "not a folder"));
    std::ostringstream out2;
    EXPECT_EQ(LevelsCommands::Check(kBroken, kBroken / "missing.json", out2), 1);
    EXPECT_TRUE(Contains(out2.str(), "missing.json: cannot be read"));
    std::ostringstream out3;
    const auto brokenCatalogue =
        kBroken.parent_path().parent_path() / "broken-catalogue" / "LevelEditorBase.json";
    EXPECT_EQ(LevelsCommands::Check(kBroken, brokenCatalogue, out3), 1);
    EXPECT_TRUE(Contains(out3.str(), "unknown name \"Cubb\""));
}

TEST(LevelsCheck, CommandLineSetsTheExitCode) {
    std::string output;
    EXPECT_EQ(RunCli({"levels", "check", kBroken.string()}, output), 1);
    EXPECT_TRUE(Contains(output, "Levels/2.txt:8:"));
    // With no folder named, the command checks the game's own levels, which must pass.
    EXPECT_EQ(RunCli({"levels", "check"}, output), 0) << output;
}

// A level of every kind on the shipped catalogue: the shipped levels change as they are tuned.
const std::filesystem::path kShowLevels = std::filesystem::path(BUBBLECUB_TEST_DATA) / "levels" / "show";

TEST(LevelsShow, PrintsTheParametersAndTheBoard) {
    std::string output;
    // The assets folders are given in order: the test folder brings the level, the shipped one the
    // catalogue.
    ASSERT_EQ(
        RunCli({"levels", "show", "1", "--assets", kShowLevels.string(), "--assets", BUBBLECUB_ASSETS_DIR},
               output),
        0)
        << output;
    for (const char* part :
         {"Level 1\n", "goal: RescuePets\n", "size: 11 columns x ", "moves: ", "colour limit: 3\n",
          "stars: ", "lamps: FIRE off, GROW off, WATER off, TRIPLE off\n", "total target: 3\n",
          "palette: ", "board:\n", " 0  ", "\n 1   ", "legend:\n  . empty\n"})
        EXPECT_TRUE(Contains(output, part)) << part << "\nin:\n" << output;
    // One code per cell, the shifted row indented by one more character.
    std::istringstream lines(output);
    std::string line, row0, row1;
    while (std::getline(lines, line)) {
        if (line.starts_with(" 0  ")) row0 = line;
        // The shifted row matches too, since its label is followed by three spaces and this asks
        // for two.
        if (line.starts_with(" 1  ")) row1 = line;
    }
    // The label takes 4 characters; 11 one-letter codes with 10 spaces between them take 21. The
    // shifted row has one more in front, 26 in all.
    EXPECT_EQ(row0.size(), 4u + 21u) << row0;
    EXPECT_EQ(row1.size(), 5u + 21u) << row1;
    EXPECT_TRUE(Contains(output, " Cub ")) << "the legend names the cubs";
}

TEST(LevelsShow, ShowsTheCodesOfEveryKind) {
    std::ostringstream out;
    ASSERT_EQ(LevelsCommands::Show(1, {kShowLevels, BUBBLECUB_ASSETS_DIR}, out), 0) << out.str();
    // The numbers and names in brackets come from the shipped catalogue, so changing its entries
    // can mean changing these lines.
    for (const char* part : {"  X Simple Unbreakable (22 rock)", "  # Breakable (",
                             "  F Extra FIRE (15 powerup_fire)", "  o Cub ORANGE (13 cub_orange)"})
        EXPECT_TRUE(Contains(out.str(), part)) << part << "\nin:\n" << out.str();
}

TEST(LevelsShow, MissingLevelFails) {
    std::string output;
    EXPECT_EQ(RunCli({"levels", "show", "404"}, output), 1);
    EXPECT_TRUE(Contains(output, "Level file not found: Levels/404"));
}
