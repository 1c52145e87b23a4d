#include <algorithm>
#include <set>

#include "board/LevelDataFixture.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "rules/TargetManager.h"

using namespace fixture;

namespace {

// Four rows, two cubs, four colours; the indices follow the fixture catalogue.
const std::string kExample = "MODE 2\n"
                             "SIZE 11/4\n"
                             "LIMIT 0/30\n"
                             "COLOR LIMIT 4\n"
                             "STARS 1500/3000/4500\n"
                             "POWERUPS 1/0/1/0\n"
                             "1 1 2 2 3 3 4 4 1 1 2\n"
                             "1 2 2 5 3 4 4 6 1 2 0\n"
                             "2 3 3 1 1 4 4 2 2 3 3\n"
                             "0 0 3 0 0 0 0 0 4 0 0\n";

std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

struct Snapshot {
    std::array<std::int32_t, LevelData::kMapCells> map;
    int cols, rows, colors, star1, star2, star3, total;
    float moves;
    std::array<std::int32_t, 4> powerups;
    std::map<std::int32_t, ItemColor> palette;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take() {
    return {
        LevelData::map,         LevelData::maxCols,  LevelData::maxRows,   LevelData::colors,
        LevelData::star1,       LevelData::star2,    LevelData::star3,     LevelData::GetTotalTargetCount(),
        LevelData::limitAmount, LevelData::powerups, LevelData::colorsDict};
}

int Cell(int row, int column) {
    return LevelData::map[static_cast<size_t>(column + 11 * row)];
}

} // namespace

TEST_F(LevelDataTest, ParsesEveryParameterOfAFile) {
    ASSERT_TRUE(Parse(kExample)) << LevelData::lastError();
    EXPECT_EQ(LevelData::GetTarget(), TargetType::RescuePets);
    EXPECT_EQ(LevelData::maxCols, 11);
    EXPECT_EQ(LevelData::maxRows, 4);
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 30.0f);
    EXPECT_EQ(LevelData::colors, 4);
    EXPECT_EQ(LevelData::star1, 1500);
    EXPECT_EQ(LevelData::star2, 3000);
    EXPECT_EQ(LevelData::star3, 4500);
    EXPECT_EQ(LevelData::powerups, (std::array<std::int32_t, 4>{1, 0, 1, 0}));
    EXPECT_EQ(Palette(), (std::vector{ItemColor::BLUE, ItemColor::GREEN, ItemColor::RED, ItemColor::VIOLET}));
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 2);
    EXPECT_EQ(LevelData::GetTargetCount(), 0);
    EXPECT_EQ(Cell(0, 0), kBlue);
    EXPECT_EQ(Cell(1, 3), kCubBlue);
    EXPECT_EQ(Cell(1, 7), kCubRed);
    EXPECT_EQ(Cell(3, 8), kViolet);
    EXPECT_EQ(Cell(4, 0), 0);
    EXPECT_TRUE(LevelData::lastError().empty());
}

TEST_F(LevelDataTest, CrLfLineEndsParseLikeLf) {
    ASSERT_TRUE(Parse(kExample));
    const Snapshot lf = Take();
    LevelData::Reset();
    ASSERT_TRUE(Parse(WithCrLf(kExample))) << LevelData::lastError();
    EXPECT_EQ(Take(), lf);
}

TEST_F(LevelDataTest, EmptyLinesAreSkippedButALineOfBlanksIsAnEmptyRow) {
    ASSERT_TRUE(Parse("MODE 2\n\nSIZE 11/3\n\n\n1 1 1\n\n2 2 2\n"));
    EXPECT_EQ(Cell(0, 0), kBlue);
    EXPECT_EQ(Cell(1, 0), kGreen);

    ASSERT_TRUE(Parse("MODE 2\nSIZE 11/3\n1 1 1\n   \n2 2 2\n"));
    EXPECT_EQ(Cell(0, 0), kBlue);
    EXPECT_EQ(Cell(1, 0), 0) << "the blank line is row 1";
    EXPECT_EQ(Cell(2, 0), kGreen);
}

TEST_F(LevelDataTest, RunsOfBlanksSeparateOneToken) {
    ASSERT_TRUE(Parse("MODE 2\nSIZE 11/1\n  1   2\t 3\r\n"));
    EXPECT_EQ(Cell(0, 0), kBlue);
    EXPECT_EQ(Cell(0, 1), kGreen) << "white space around a token is part of the number";
    EXPECT_EQ(Cell(0, 2), kRed);
    // Only blanks separate tokens: a blank before the line end leaves a token of white space.
    EXPECT_FALSE(Parse("MODE 2\nSIZE 11/1\n1 2 \r\n"));
    EXPECT_EQ(LevelData::lastParseError()->reason, "token \"\\r\" is not a whole number");
}

TEST_F(LevelDataTest, ALineOfOnlyACarriageReturnIsAnUnreadableRow) {
    EXPECT_FALSE(Parse("MODE 2\r\nSIZE 11/2\r\n\r\n1 1\r\n"));
    ASSERT_TRUE(LevelData::lastParseError());
    EXPECT_EQ(LevelData::lastParseError()->line, 3);
    EXPECT_EQ(LevelData::lastParseError()->text, "");
}

TEST_F(LevelDataTest, RowsUseTheColumnCountInForce) {
    ASSERT_TRUE(Parse("MODE 2\nSIZE 5/2\n1 1\n2 2\n"));
    EXPECT_EQ(LevelData::map[5], kGreen);
}

TEST_F(LevelDataTest, PaletteListsPlainAndCubColoursOnceInOrderOfFirstAppearance) {
    struct Case {
        const char* row;
        std::vector<ItemColor> palette;
    };
    const std::vector<Case> cases = {
        {"3 1 3 1 2", {ItemColor::RED, ItemColor::BLUE, ItemColor::GREEN}},
        {"5 1 6 3", {ItemColor::BLUE, ItemColor::RED}},    // cub and plain share a colour
        {"8 9 10 12 7 11 4", {ItemColor::VIOLET}},         // only the plain violet counts
        {"0 0 2\n1", {ItemColor::GREEN, ItemColor::BLUE}}, // rows top to bottom
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Parse(std::string("MODE 2\nSIZE 11/2\n") + c.row + "\n")) << c.row;
        EXPECT_EQ(Palette(), c.palette) << c.row;
    }
}

TEST_F(LevelDataTest, DefaultPaletteWhenTheBoardNamesNoColour) {
    for (int limit : {0, 2, 3, 4, 5}) {
        ASSERT_TRUE(
            Parse("MODE 2\nSIZE 11/1\nCOLOR LIMIT " + std::to_string(limit) + "\n0 7 11 8 9 10 12\n"));
        const auto palette = Palette();
        ASSERT_EQ(palette.size(), static_cast<size_t>(std::max(limit, 2))) << limit;
        EXPECT_EQ(palette[0], ItemColor::YELLOW);
        EXPECT_EQ(palette[1], ItemColor::RED);
        EXPECT_EQ(std::set(palette.begin(), palette.end()).size(), palette.size()) << "no repeats";
        for (size_t i = 2; i < palette.size(); ++i)
            EXPECT_TRUE(palette[i] == ItemColor::BLUE || palette[i] == ItemColor::GREEN ||
                        palette[i] == ItemColor::VIOLET);
    }
}

TEST_F(LevelDataTest, DefaultPaletteFollowsTheWorldSeed) {
    auto paletteWithSeed = [this](std::uint64_t seed) {
        world.random().Seed(seed);
        EXPECT_TRUE(Parse("MODE 2\nSIZE 11/1\nCOLOR LIMIT 4\n0\n"));
        return Palette();
    };
    EXPECT_EQ(paletteWithSeed(7), paletteWithSeed(7));
    std::set<std::vector<ItemColor>> seen;
    for (std::uint64_t seed = 1; seed <= 20; ++seed)
        seen.insert(paletteWithSeed(seed));
    EXPECT_GT(seen.size(), 1u) << "the extra colours are drawn";
}

TEST_F(LevelDataTest, DefaultPaletteStopsAtFiveColoursWithAWarning) {
    engine::LogCapture capture;
    ASSERT_TRUE(Parse("MODE 2\nSIZE 11/1\nCOLOR LIMIT 9\n0\n"));
    EXPECT_EQ(Palette().size(), 5u);
    EXPECT_TRUE(capture.HasFragment("COLOR LIMIT 9"));
    EXPECT_EQ(LevelData::colors, 9);
}

TEST_F(LevelDataTest, MovesAreReadAsAFloorOfZero) {
    const std::vector<std::pair<const char*, float>> cases = {
        {"LIMIT 0/-5", 0.0f}, {"LIMIT 0/25", 25.0f}, {"LIMIT 0/ +7 ", 7.0f}, {"LIMIT x/12", 12.0f}};
    for (const auto& [line, moves] : cases) {
        ASSERT_TRUE(Parse(std::string("MODE 2\n") + line + "\n")) << line;
        EXPECT_FLOAT_EQ(LevelData::LimitAmount(), moves) << line;
    }
    LevelData::SetLimitAmount(-3);
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 0.0f);
}

TEST_F(LevelDataTest, TotalDependsOnTheGoalKind) {
    const std::string board = "SIZE 11/2\n5 6 1\n11 0 5\n";
    ASSERT_TRUE(Parse("MODE 2\n" + board));
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 4) << "one per cub cell";
    ASSERT_TRUE(Parse("MODE 0\n" + board));
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 6);
    EXPECT_EQ(LevelData::GetTarget(), TargetType::Top);

    engine::LogCapture capture;
    ASSERT_TRUE(Parse("MODE 1\n" + board));
    EXPECT_EQ(LevelData::GetTarget(), TargetType::Round);
    EXPECT_TRUE(capture.Has(engine::LogLevel::Error, "Please add some cubs to the level!"));
    EXPECT_FALSE(LevelData::targetManager->target) << "a round level has no counter";
}

TEST_F(LevelDataTest, RescueLevelWithoutCubsHasTotalZero) {
    ASSERT_TRUE(Parse("MODE 2\nSIZE 11/1\n1 2 3\n"));
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 0);
    EXPECT_TRUE(LevelData::targetManager->CheckTargetComplete());
}

TEST_F(LevelDataTest, BadLineStopsParsingAndKeepsEarlierValues) {
    struct Case {
        const char* line;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"1 2 x3", "token \"x3\" is not a whole number"},
        {"1 13 2", "token 13 is outside the catalogue (0..12)"},
        {"1 -1", "token -1 is outside the catalogue (0..12)"},
        {"SIZE 11", "SIZE needs 2 value(s), found 1"},
        {"STARS 10//20", "STARS needs 3 value(s), found 2"},
        {"POWERUPS 1/0/1", "POWERUPS needs 4 value(s), found 3"},
        {"LIMIT 0", "LIMIT needs 2 value(s), found 1"},
        {"MODE ", "MODE needs 1 value(s), found 0"},
        {"MODE 2/1", "\"2/1\" is not a whole number"},
        {"MODE 4", "goal kind 4 is unknown (0 Top, 1 Round, 2 RescuePets)"},
        {"COLOR LIMIT three", "\"three\" is not a whole number"},
        {"STARS 1/2/99999999999", "\"99999999999\" is not a whole number"},
    };
    for (const auto& c : cases) {
        LevelData::Reset();
        LevelData::SetTarget(static_cast<int>(TargetType::RescuePets));
        LevelData::SetTotalTargetCount(77);
        const std::string text =
            std::string("LIMIT 0/21\nSIZE 11/3\n1 1 1\n") + c.line + "\nSTARS 5/6/7\nCOLOR LIMIT 3\n5 5\n";
        engine::LogCapture capture;
        EXPECT_FALSE(Parse(text)) << c.line;
        ASSERT_TRUE(LevelData::lastParseError()) << c.line;
        EXPECT_EQ(LevelData::lastParseError()->line, 4) << c.line;
        EXPECT_EQ(LevelData::lastParseError()->reason, c.reason);
        EXPECT_EQ(LevelData::lastParseError()->text, c.line);
        EXPECT_NE(LevelData::lastError().find("line 4"), std::string::npos) << LevelData::lastError();
        EXPECT_NE(LevelData::lastError().find(c.line), std::string::npos) << LevelData::lastError();
        EXPECT_TRUE(capture.Has(engine::LogLevel::Error, LevelData::lastError()));
        // Earlier lines stay, later ones are not read, the end-of-file steps do not run.
        EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 21.0f);
        EXPECT_EQ(Cell(0, 2), kBlue);
        EXPECT_EQ(LevelData::star1, 0) << c.line;
        EXPECT_EQ(LevelData::colors, 0);
        EXPECT_EQ(std::count(LevelData::map.begin(), LevelData::map.end(), kCubBlue), 0) << c.line;
        EXPECT_EQ(LevelData::GetTotalTargetCount(), 77) << c.line;
    }
}

TEST_F(LevelDataTest, CellBeyondTheMapIsAnError) {
    std::string text = "MODE 2\nSIZE 11/71\n";
    for (int row = 0; row < 70; ++row)
        text += "1\n";
    ASSERT_TRUE(Parse(text)) << "70 rows fill the map";
    text += "1\n";
    EXPECT_FALSE(Parse(text));
    EXPECT_EQ(LevelData::lastParseError()->line, 73);
    EXPECT_NE(LevelData::lastParseError()->reason.find("cell 770"), std::string::npos);
}

TEST_F(LevelDataTest, FailedParseComputesNoDefaultPalette) {
    EXPECT_FALSE(Parse("MODE 2\nCOLOR LIMIT 3\n0 0\n0 99\n"));
    EXPECT_TRUE(LevelData::colorsDict.empty());
}

TEST_F(LevelDataTest, MissingModeUsesThePreviousGoalOrFails) {
    EXPECT_FALSE(Parse("SIZE 11/1\n5 5\n"));
    ASSERT_TRUE(LevelData::lastParseError());
    EXPECT_EQ(LevelData::lastParseError()->line, 0);
    EXPECT_NE(LevelData::lastError().find("MODE"), std::string::npos);

    ASSERT_TRUE(Parse("MODE 0\nSIZE 11/1\n1\n"));
    ASSERT_TRUE(Parse("SIZE 11/1\n5 5\n"));
    EXPECT_EQ(LevelData::GetTarget(), TargetType::Top);
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 6) << "the previous goal kind decides";
}

TEST_F(LevelDataTest, ValuesAFileDoesNotSetAreKeptButTheMapIsCleared) {
    ASSERT_TRUE(Parse(kExample));
    ASSERT_TRUE(Parse("MODE 2\n2\n"));
    EXPECT_EQ(LevelData::star3, 4500);
    EXPECT_EQ(LevelData::maxRows, 4);
    EXPECT_EQ(LevelData::powerups[2], 1);
    EXPECT_EQ(Cell(0, 0), kGreen);
    EXPECT_EQ(Cell(0, 1), 0) << "the rows of the bigger level are gone";
    EXPECT_EQ(Cell(2, 0), 0);
}

TEST_F(LevelDataTest, KeywordsMayRepeatAndComeInAnyOrder) {
    ASSERT_TRUE(Parse("STARS 1/2/3\nMODE 0\nSIZE 11/2\nMODE 2\nSTARS STARS 4/5/6\n5\n"));
    EXPECT_EQ(LevelData::GetTarget(), TargetType::RescuePets);
    EXPECT_EQ(LevelData::star1, 4);
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 1);
}

TEST_F(LevelDataTest, ParsingNeedsACatalogue) {
    LevelEditorBase::THIS = nullptr;
    EXPECT_FALSE(Parse(kExample));
    EXPECT_NE(LevelData::lastError().find("catalogue"), std::string::npos);
    LevelEditorBase::THIS = &catalogue;
}

TEST_F(LevelDataTest, GoalOnlyReadEmptiesThePaletteAndReadsOnlyMode) {
    ASSERT_TRUE(Parse(kExample));
    const auto mapBefore = LevelData::map;
    EXPECT_TRUE(LevelData::ProcesDataFromString("MODE 0\nSIZE 11/9\nSTARS 1/1/1\n9 9 9\n"));
    EXPECT_TRUE(LevelData::colorsDict.empty());
    EXPECT_EQ(LevelData::GetTarget(), TargetType::Top);
    EXPECT_EQ(LevelData::maxRows, 4);
    EXPECT_EQ(LevelData::star1, 1500);
    EXPECT_EQ(LevelData::map, mapBefore);

    EXPECT_FALSE(LevelData::ProcesDataFromString("SIZE 1\nMODE x\n"));
    EXPECT_EQ(LevelData::lastParseError()->line, 2);
}

TEST_F(LevelDataTest, GoalOfALevelAsset) {
    world.assets().AddText("Levels/4", "SIZE 11/2\nMODE 0\n1 1\n");
    EXPECT_TRUE(LevelData::LoadLevel(world, 4));
    EXPECT_EQ(LevelData::GetTargetOnLevel(world, 4), TargetType::Top);
    world.assets().AddText("Levels/5", "MODE 2\n");
    EXPECT_EQ(LevelData::GetTargetOnLevel(world, 5), TargetType::RescuePets);
}

TEST_F(LevelDataTest, FullLoadReadsTheOpenLevelAndReportsRowsAndColumns) {
    world.assets().AddText("Levels/1", kExample);
    world.assets().AddText("Levels/3", "MODE 2\nSIZE 11/7\n5\n");
    struct Case {
        int stored;
        int level, rows;
    };
    for (const auto& c : std::vector<Case>{{0, 1, 4}, {3, 3, 7}}) {
        world.store().SetInt("OpenLevel", c.stored);
        std::vector<std::pair<int, int>> calls;
        EXPECT_TRUE(
            LevelData::LoadLevel(world, [&](int rows, int columns) { calls.emplace_back(rows, columns); }));
        EXPECT_EQ(LevelData::currentLevel, c.level);
        EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{c.rows, 11}}));
    }
}

TEST_F(LevelDataTest, MissingLevelAssetKeepsThePreviousLevel) {
    world.assets().AddText("Levels/1", kExample);
    ASSERT_TRUE(LevelData::LoadDataFromLocal(world, 1));
    const Snapshot before = Take();
    const TargetManager* goal = LevelData::targetManager.get();

    engine::LogCapture capture;
    world.store().SetInt("OpenLevel", 404);
    bool called = false;
    EXPECT_FALSE(LevelData::LoadLevel(world, [&](int, int) { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(Take(), before);
    EXPECT_EQ(LevelData::targetManager.get(), goal);
    EXPECT_EQ(LevelData::lastError(), "Level file not found: Levels/404");
    EXPECT_TRUE(capture.Has(engine::LogLevel::Error, "Level file not found: Levels/404"));
    EXPECT_FALSE(LevelData::LoadLevel(world, 404));
    EXPECT_EQ(LevelData::colorsDict, before.palette);
}

TEST_F(LevelDataTest, BrokenLevelAssetDoesNotCallBack) {
    world.assets().AddText("Levels/2", "MODE 2\nSIZE 11/2\n1 50\n");
    world.store().SetInt("OpenLevel", 2);
    bool called = false;
    EXPECT_FALSE(LevelData::LoadLevel(world, [&](int, int) { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(LevelData::lastParseError()->line, 3);
}

TEST(LevelDataNumbers, ParseNumberAcceptsSignedDecimalsWithSurroundingWhiteSpace) {
    const std::vector<std::pair<const char*, std::optional<int>>> cases = {{"12", 12},
                                                                           {" 12\r", 12},
                                                                           {"-4", -4},
                                                                           {"+4", 4},
                                                                           {"\t0 ", 0},
                                                                           {"", {}},
                                                                           {"\r", {}},
                                                                           {"1 2", {}},
                                                                           {"1.5", {}},
                                                                           {"0x10", {}},
                                                                           {"+-1", {}},
                                                                           {"-", {}},
                                                                           {"2147483647", 2147483647},
                                                                           {"2147483648", {}},
                                                                           {"-2147483648", -2147483647 - 1}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(LevelData::ParseNumber(text), value) << '"' << text << '"';
}
