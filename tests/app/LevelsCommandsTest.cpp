#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <sstream>

#include "app/LevelsCommands.h"
#include "board/LevelData.h"
#include "platform/Assets.h"

namespace {

const std::filesystem::path kBroken =
    std::filesystem::path(BUBBLECUB_TEST_DATA) / "levels" / "broken" / "Levels";

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

int RunCli(const std::vector<std::string>& args, std::string& output) {
    CLI::App app("bubblecub");
    int exitCode = -1;
    std::ostringstream out;
    LevelsCommands::Add(app, exitCode, out);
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
    for (int level = 1; level <= 10; ++level)
        EXPECT_TRUE(Contains(out.str(), "Levels/" + std::to_string(level) + ".txt: OK (RescuePets, 11x"))
            << level;
    EXPECT_TRUE(Contains(out.str(), "10 of 10 level files OK"));
}

TEST(LevelsCheck, ReportsEachBrokenFileByLineAndFails) {
    std::ostringstream out;
    EXPECT_EQ(LevelsCommands::Check(kBroken, {}, out), 1);
    const std::string report = out.str();
    const std::vector<std::string> expected = {
        "Levels/1.txt: OK (RescuePets, 11x16, 20 moves, 2 colours, target 1)",
        "Levels/2.txt:8: token 99 is outside the catalogue (0..23)",
        "Levels/3.txt:7: row has 10 tokens; a board row has 11",
        "Levels/4.txt: a RescuePets level needs at least one cub",
        "Levels/5.txt: the level has no MODE line and no earlier level set a goal",
        "Levels/6.txt: STARS must be three rising scores above 0",
        "Levels/7.txt:5: POWERUPS needs 4 value(s), found 2",
        "Levels/8.txt: SIZE gives 3 rows: with a board of 2 rows, shots have no room below it; give at least 14",
        "1 of 8 level files OK",
    };
    for (const auto& line : expected)
        EXPECT_TRUE(Contains(report, line + "\n")) << line << "\nin:\n" << report;
    EXPECT_FALSE(Contains(report, "Levels/2.txt: OK"));
}

TEST(LevelsCheck, MissingFolderOrCatalogueFails) {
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
    EXPECT_EQ(RunCli({"levels", "check"}, output), 0) << output;
}

TEST(LevelsShow, PrintsTheParametersAndTheBoard) {
    std::string output;
    ASSERT_EQ(RunCli({"levels", "show", "1"}, output), 0) << output;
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
        if (line.starts_with(" 1  ")) row1 = line;
    }
    EXPECT_EQ(row0.size(), 4u + 21u) << row0;
    EXPECT_EQ(row1.size(), 5u + 21u) << row1;
    EXPECT_TRUE(Contains(output, " Cub ")) << "the legend names the cubs";
}

TEST(LevelsShow, ShowsTheCodesOfEveryKind) {
    std::ostringstream out;
    ASSERT_EQ(LevelsCommands::Show(10, engine::Assets::DefaultRoots(), out), 0) << out.str();
    for (const char* part : {"  X Simple Unbreakable (22 rock)", "  # Breakable (",
                             "  F Extra FIRE (15 powerup_fire)", "  o Cub ORANGE (13 cub_orange)"})
        EXPECT_TRUE(Contains(out.str(), part)) << part << "\nin:\n" << out.str();
}

TEST(LevelsShow, MissingLevelFails) {
    std::string output;
    EXPECT_EQ(RunCli({"levels", "show", "404"}, output), 1);
    EXPECT_TRUE(Contains(output, "Level file not found: Levels/404"));
}
