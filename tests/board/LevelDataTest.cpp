/*
 * Feeds small level texts to LevelData and checks the stored board, parameters, palette, goal and
 * messages. Parsing goes line by line and stops at the first bad line; only a text read to its end
 * gets the checks on the level as a whole, the default palette and the goal total. Results land in
 * static members, which the tests read after Parse returns, or compare across parses through
 * Snapshot. Later tests load the same kind of text from world assets, and the last ones call the
 * number and text helpers without the fixture.
 */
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
                             "SIZE 11/16\n"
                             "LIMIT 0/30\n"
                             "COLOR LIMIT 4\n"
                             "STARS 1500/3000/4500\n"
                             "POWERUPS 1/0/1/0\n"
                             "1 1 2 2 3 3 4 4 1 1 2\n"
                             "1 2 2 5 3 4 4 6 1 2 0\n"
                             "2 3 3 1 1 4 4 2 2 3 3\n"
                             "0 0 3 0 0 0 0 0 4 0 0\n";

// Puts a carriage return before each line feed, so the input must use bare line feeds or they
// would be doubled.
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// The defaulted comparison goes member by member and compares moves exactly. The goal's kind and
// its running count are not part of it; only its total is.
struct Snapshot {
    std::array<std::int32_t, LevelData::kMapCells> map;
    int cols, rows, colors, star1, star2, star3, total;
    float moves;
    std::array<std::int32_t, 4> powerups;
    std::map<std::int32_t, ItemColor> palette;
    bool operator==(const Snapshot&) const = default;
};

// The braces fill Snapshot by position, so a new member needs its value at the same place in this
// list; two swapped int members would still compile.
Snapshot Take() {
    return {
        LevelData::map,         LevelData::maxCols,  LevelData::maxRows,   LevelData::colors,
        LevelData::star1,       LevelData::star2,    LevelData::star3,     LevelData::GetTotalTargetCount(),
        LevelData::limitAmount, LevelData::powerups, LevelData::colorsDict};
}

// The map is stored row by row, 11 cells each: Cell(1, 3) reads index 3 + 11 * 1 = 14. Rows and
// columns count from 0.
int Cell(int row, int column) {
    return LevelData::map[static_cast<size_t>(column + 11 * row)];
}

std::string Reasons() {
    std::string out;
    for (const auto& problem : LevelData::lastProblems())
        out += std::to_string(problem.line) + ": " + problem.reason + "\n";
    return out;
}

} // namespace

TEST_F(LevelDataTest, ParsesEveryParameterOfAFile) {
    ASSERT_TRUE(Parse(kExample)) << LevelData::lastError();
    EXPECT_EQ(LevelData::GetTarget(), TargetType::RescuePets);
    EXPECT_EQ(LevelData::maxCols, 11);
    EXPECT_EQ(LevelData::maxRows, 16);
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 30.0f);
    EXPECT_EQ(LevelData::colors, 4);
    EXPECT_EQ(LevelData::star1, 1500);
    EXPECT_EQ(LevelData::star2, 3000);
    EXPECT_EQ(LevelData::star3, 4500);
    EXPECT_EQ(LevelData::powerups, (std::array<std::int32_t, 4>{1, 0, 1, 0}));
    // The first row already names 1, 2, 3 and 4 in that order; the cubs in the second row repeat
    // blue and red and add nothing.
    EXPECT_EQ(Palette(), (std::vector{ItemColor::BLUE, ItemColor::GREEN, ItemColor::RED, ItemColor::VIOLET}));
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 2);
    EXPECT_EQ(LevelData::GetTargetCount(), 0);
    EXPECT_EQ(Cell(0, 0), kBlue);
    EXPECT_EQ(Cell(1, 3), kCubBlue);
    EXPECT_EQ(Cell(1, 7), kCubRed);
    EXPECT_EQ(Cell(3, 8), kViolet);
    // The example fills rows 0 to 3, so row 4 is the first one left empty.
    EXPECT_EQ(Cell(4, 0), 0);
    EXPECT_TRUE(LevelData::lastError().empty());
    EXPECT_TRUE(LevelData::lastProblems().empty());
    EXPECT_TRUE(LevelData::lastWarnings().empty());
}

TEST_F(LevelDataTest, CrLfLineEndsAndAByteOrderMarkParseLikeThePlainFile) {
    ASSERT_TRUE(Parse(kExample));
    const Snapshot plain = Take();
    for (const std::string& text : {WithCrLf(kExample), "\xEF\xBB\xBF" + kExample}) {
        // Without this reset, values left by the plain parse could make the comparison pass.
        LevelData::Reset();
        ASSERT_TRUE(Parse(text)) << LevelData::lastError();
        EXPECT_EQ(Take(), plain);
    }
}

TEST_F(LevelDataTest, EmptyLinesAreSkippedButALineOfBlanksIsAnEmptyRow) {
    ASSERT_TRUE(Parse("MODE 2\n\nSIZE 11/15\nLIMIT 0/30\nSTARS 10/20/30\n\n\n1 1 5\n\n2 2 2\n"))
        << LevelData::lastError();
    EXPECT_EQ(Cell(0, 0), kBlue);
    EXPECT_EQ(Cell(1, 0), kGreen);

    // Three rows of board need SIZE 11/15, since twelve rows must stay free below them. The line
    // of three blanks counts as one of the three.
    ASSERT_TRUE(Parse(Header(2, 15) + "1 1 5\n   \n2 2 2\n"));
    EXPECT_EQ(Cell(0, 0), kBlue);
    EXPECT_EQ(Cell(1, 0), 0) << "the blank line is row 1";
    EXPECT_EQ(Cell(2, 0), kGreen);
}

TEST_F(LevelDataTest, RunsOfBlanksSeparateOneToken) {
    // Splitting at blanks gives "1", "2\t" and "5\r"; the tab and the carriage return are then
    // trimmed when each token is read as a number.
    ASSERT_TRUE(Parse(Header() + "  1   2\t 5\r\n"));
    EXPECT_EQ(Cell(0, 0), kBlue);
    EXPECT_EQ(Cell(0, 1), kGreen) << "white space around a token is part of the number";
    EXPECT_EQ(Cell(0, 2), kCubBlue);
    // Only blanks separate tokens: a blank before the line end leaves a token of white space.
    EXPECT_FALSE(Parse(Header() + "1 5 \r\n"));
    EXPECT_EQ(LevelData::lastParseError()->reason, "token \"\\r\" is not a whole number");
}

TEST_F(LevelDataTest, ALineOfOnlyACarriageReturnIsAnUnreadableRow) {
    EXPECT_FALSE(Parse(WithCrLf(Header()) + "\r\n1 5\r\n"));
    ASSERT_TRUE(LevelData::lastParseError());
    EXPECT_EQ(LevelData::lastParseError()->line, 5);
    // The reported text leaves out the carriage return, so nothing remains of this line.
    EXPECT_EQ(LevelData::lastParseError()->text, "");
}

TEST_F(LevelDataTest, ShortRowsAreEmptyAtTheirEndAndNoted) {
    ASSERT_TRUE(Parse(Header() + "1 5\n1 1 1 1 1 1 1 1 1 1 1\n"));
    EXPECT_EQ(Cell(0, 2), 0);
    // The first row used two tokens, yet the second starts at index 11, not at index 2. Being
    // full, it adds no warning, hence the single one expected.
    EXPECT_EQ(Cell(1, 0), kBlue) << "the next row starts at its own first cell";
    ASSERT_EQ(LevelData::lastWarnings().size(), 1u);
    EXPECT_EQ(LevelData::lastWarnings()[0].line, 5);
    EXPECT_EQ(LevelData::lastWarnings()[0].reason, "row has 2 of 11 tokens; the rest of it is empty");
}

TEST_F(LevelDataTest, PaletteListsPlainAndCubColoursOnceInOrderOfFirstAppearance) {
    struct Case {
        const char* row;
        std::vector<ItemColor> palette;
    };
    // Entry 11 is a cub of a palette colour: it frees the level's goal without naming a colour.
    const std::vector<Case> cases = {
        {"3 1 3 1 2 11", {ItemColor::RED, ItemColor::BLUE, ItemColor::GREEN}},
        {"5 1 6 3", {ItemColor::BLUE, ItemColor::RED}},       // cub and plain share a colour
        {"8 9 10 12 7 11 4", {ItemColor::VIOLET}},            // only the plain violet counts
        {"0 0 2 11\n1", {ItemColor::GREEN, ItemColor::BLUE}}, // rows top to bottom
    };
    // In "8 9 10 12 7 11 4" the Extra, Rotation and Breakable entries have colours of their own,
    // but only Simple and Cub entries with a fixed colour enter the palette, which leaves violet.
    // Each board also holds a cub because Header asks for a RescuePets level, which is refused
    // without one.
    for (const auto& c : cases) {
        ASSERT_TRUE(Parse(Header() + c.row + "\n")) << c.row << ": " << LevelData::lastError();
        EXPECT_EQ(Palette(), c.palette) << c.row;
    }
}

TEST_F(LevelDataTest, DefaultPaletteWhenTheBoardNamesNoColour) {
    for (int limit : {0, 2, 3, 4, 5}) {
        // 0: no COLOR LIMIT line, which leaves the two-colour palette.
        const std::string colorLimit = limit ? "COLOR LIMIT " + std::to_string(limit) + "\n" : "";
        // The row holds one of each entry that names no palette colour; its 11 is the cub the goal
        // needs.
        ASSERT_TRUE(Parse(Header() + colorLimit + "0 7 11 8 9 10 12\n")) << LevelData::lastError();
        const auto palette = Palette();
        // The size is the limit but at least 2: no COLOR LIMIT line gives 2 colours, a limit of 5
        // gives 5. Yellow and red always lead, and the rest are drawn without repeats from blue,
        // green and violet.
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
        // The seed has to be set before the parse, because the parse itself draws the extra
        // colours.
        world.random().Seed(seed);
        EXPECT_TRUE(Parse(Header() + "COLOR LIMIT 4\n0 11\n"));
        return Palette();
    };
    EXPECT_EQ(paletteWithSeed(7), paletteWithSeed(7));
    std::set<std::vector<ItemColor>> seen;
    // A limit of 4 draws two of three colours, so two different seeds may well agree. Twenty fixed
    // seeds leave room for that and keep the result the same on each run.
    for (std::uint64_t seed = 1; seed <= 20; ++seed)
        seen.insert(paletteWithSeed(seed));
    EXPECT_GT(seen.size(), 1u) << "the extra colours are drawn";
}

TEST_F(LevelDataTest, DefaultPaletteStopsAtFiveColoursWithAWarning) {
    engine::LogCapture capture;
    // 6 is within the range the COLOR LIMIT line accepts, so the parse succeeds and the shortage
    // shows only when the default palette is built.
    ASSERT_TRUE(Parse(Header() + "COLOR LIMIT 6\n0 11\n"));
    EXPECT_EQ(Palette().size(), 5u);
    EXPECT_TRUE(capture.HasFragment("COLOR LIMIT 6"));
    ASSERT_FALSE(LevelData::lastWarnings().empty());
    EXPECT_EQ(LevelData::lastWarnings().back().line, 5) << "the COLOR LIMIT line";
    EXPECT_EQ(LevelData::lastWarnings().back().reason,
              "COLOR LIMIT 6 asks for more colours than the 5 of the default palette; using 5");
    EXPECT_EQ(LevelData::colors, 6);
}

TEST_F(LevelDataTest, MovesAreReadAndTheLimitKindIsNot) {
    const std::vector<std::pair<const char*, float>> cases = {
        {"LIMIT 0/25", 25.0f}, {"LIMIT 0/ +7 ", 7.0f}, {"LIMIT x/12", 12.0f}, {"LIMIT 0/999", 999.0f}};
    for (const auto& [line, moves] : cases) {
        // Only the part after the slash is read: "LIMIT x/12" gives 12 moves, though x is no
        // number. The part before it must still be there, or the value count is wrong.
        ASSERT_TRUE(Parse(std::string("MODE 2\nSIZE 11/14\nSTARS 1/2/3\n") + line + "\n5\n")) << line;
        EXPECT_FLOAT_EQ(LevelData::LimitAmount(), moves) << line;
    }
    // The setter clamps a negative amount to 0, while a negative amount in a level text is
    // refused.
    LevelData::SetLimitAmount(-3);
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 0.0f);
}

TEST_F(LevelDataTest, TotalDependsOnTheGoalKind) {
    // A full top row with cubs and a centre suits every goal kind.
    const std::string board = "5 6 1 1 2 2 3 3 4 4 1\n11 0 5 9\n";
    // The cub cells are 5 and 6 in the top row and 11 and 5 in the second, so the total is 4. A
    // cub of random colour counts like the others.
    ASSERT_TRUE(Parse(Header(2) + board));
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 4) << "one per cub cell";
    ASSERT_TRUE(Parse(Header(0) + board));
    // A Top goal has a fixed total of 6, whatever the board holds.
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 6);
    EXPECT_EQ(LevelData::GetTarget(), TargetType::Top);

    ASSERT_TRUE(Parse(Header(1) + board)) << LevelData::lastError();
    EXPECT_EQ(LevelData::GetTarget(), TargetType::Round);
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 1) << "the game counts the bubbles around the centre";
}

TEST_F(LevelDataTest, BadLineStopsParsingAndKeepsEarlierValues) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // The catalogue has 15 entries, so 15 is the first token out of range. Empty parts between
    // slashes are dropped before counting, which is why "10//20" has 2 values and not 3, and MODE
    // is not split at all, so "2/1" is read as one number.
    const std::vector<Case> cases = {
        {"1 2 x3", "token \"x3\" is not a whole number"},
        {"1 15 2", "token 15 is outside the catalogue (0..14)"},
        {"1 -1", "token -1 is outside the catalogue (0..14)"},
        {"1 99999999999", "token \"99999999999\" is too large"},
        {"1 1 1 1 1 1 1 1 1 1 1 1", "row has 12 tokens; a board row has at most 11"},
        {"STARS 10//20", "STARS needs 3 value(s), found 2"},
        {"POWERUPS 1/0/1", "POWERUPS needs 4 value(s), found 3"},
        {"MODE ", "MODE needs 1 value(s), found 0"},
        {"MODE 2/1", "\"2/1\" is not a whole number"},
        {"MODE 4", "goal kind 4 is unknown (0 Top, 1 Round, 2 RescuePets)"},
        {"COLOR LIMIT three", "\"three\" is not a whole number"},
        {"STARS 1/2/99999999999", "\"99999999999\" is too large"},
        {"LIMIT 0/5", "LIMIT is given twice (first on line 1)"},
        {"SIZE 11/20", "SIZE is given twice (first on line 2)"},
    };
    for (const auto& c : cases) {
        LevelData::Reset();
        // Leaves a goal with a total of 77 behind, so the last check of the loop can tell whether
        // a failed parse still shows the goal of an earlier level.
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
        EXPECT_EQ(LevelData::lastProblems().size(), 1u) << "a bad line ends the parse";
        EXPECT_EQ(LevelData::lastError(), std::string("level:4: ") + c.reason + " in \"" + c.line + "\"");
        EXPECT_TRUE(capture.Has(engine::LogLevel::Error, LevelData::lastError()));
        // Earlier lines stay, later ones are not read, the end-of-file steps do not run.
        EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 21.0f);
        EXPECT_EQ(Cell(0, 2), kBlue);
        EXPECT_EQ(LevelData::star1, 0) << c.line;
        EXPECT_EQ(LevelData::colors, 0);
        // The two cubs on the last line are the only 5s in the text, so a count of 0 shows that
        // this row was never stored.
        EXPECT_EQ(std::count(LevelData::map.begin(), LevelData::map.end(), kCubBlue), 0) << c.line;
        EXPECT_FALSE(LevelData::targetManager) << "the previous level's goal is not borrowed";
    }
}

TEST_F(LevelDataTest, KeywordValuesAreCheckedAtTheirLine) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // These values are readable numbers that break the rule of their keyword. When several are
    // wrong the first check decides: with both SIZE values at the lowest int, only the columns are
    // named.
    const std::vector<Case> cases = {
        {"SIZE 11", "SIZE needs 2 value(s), found 1"},
        {"LIMIT 0", "LIMIT needs 2 value(s), found 1"},
        {"SIZE 12/16", "SIZE gives 12 columns; the board is 11 wide"},
        {"SIZE 5/16", "SIZE gives 5 columns; the board is 11 wide"},
        {"SIZE 11/0", "SIZE gives 0 rows; allowed are 1..70"},
        {"SIZE 11/71", "SIZE gives 71 rows; allowed are 1..70"},
        {"SIZE -2147483648/-2147483648", "SIZE gives -2147483648 columns; the board is 11 wide"},
        {"LIMIT 0/0", "LIMIT gives 0 moves; allowed are 1..999"},
        {"LIMIT 0/-5", "LIMIT gives -5 moves; allowed are 1..999"},
        {"LIMIT 0/33554432", "LIMIT gives 33554432 moves; allowed are 1..999"},
        {"COLOR LIMIT 1", "COLOR LIMIT 1 is outside 2..6 (the game has six colours)"},
        {"COLOR LIMIT 9", "COLOR LIMIT 9 is outside 2..6 (the game has six colours)"},
        {"STARS 0/200/300", "STARS score 0 is outside 1..999999"},
        {"STARS 100/200/21474837", "STARS score 21474837 is outside 1..999999"},
        {"STARS 300/200/100", "STARS must be three rising scores (one star < two < three)"},
        {"STARS 100/100/300", "STARS must be three rising scores (one star < two < three)"},
        {"POWERUPS 1/0/2/0", "POWERUPS switch 2 is neither 0 (lamp off) nor 1 (lamp on)"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Parse(std::string("MODE 2\n") + c.line + "\n")) << c.line;
        ASSERT_TRUE(LevelData::lastParseError()) << c.line;
        EXPECT_EQ(LevelData::lastParseError()->line, 2) << c.line;
        EXPECT_EQ(LevelData::lastParseError()->reason, c.reason);
    }
}

TEST_F(LevelDataTest, TheBoardMustFollowSizeAndFitIt) {
    struct Case {
        std::string text;
        int line;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"MODE 2\n1 5\nSIZE 11/14\n", 2, "a board row before the SIZE line, which gives the board its size"},
        {"MODE 2\nSIZE 11/2\n1\n5\n1\n", 5, "board row 3 is beyond the 2 rows SIZE gives"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Parse(c.text)) << c.text;
        ASSERT_TRUE(LevelData::lastParseError()) << c.text;
        EXPECT_EQ(LevelData::lastParseError()->line, c.line) << c.text;
        EXPECT_EQ(LevelData::lastParseError()->reason, c.reason);
    }
    // The last row a level may fill still leaves the twelve rows of play below it.
    std::string tallest = Header(2, 70);
    // 58 is the largest SIZE of 70 less the twelve free rows; a 59th row would need 71. Each row
    // is a single cub, which also meets the RescuePets goal.
    for (int row = 0; row < 58; ++row)
        tallest += "5\n";
    EXPECT_TRUE(Parse(tallest)) << LevelData::lastError();
}

TEST_F(LevelDataTest, ALevelThatCannotBePlayedToAnEndIsRefused) {
    struct Case {
        std::string text;
        std::vector<std::string> reasons;
    };
    const std::string fullRow = "1 1 1 1 1 1 1 1 1 1 1\n";
    // Unlike a bad line, these faults are collected, so one text can report several. Missing
    // keyword lines are reported alone: "MODE 2" has no cub either, but that is not mentioned. The
    // Top cases turn on the number 6: five bubbles leave 11 - 5 = 6 cells empty, which already
    // wins, while seven unbreakable ones leave only 4 that could ever be cleared.
    const std::vector<Case> cases = {
        {"MODE 2\n",
         {"0: the level has no SIZE line", "0: the level has no LIMIT line",
          "0: the level has no STARS line"}},
        {"SIZE 11/14\nLIMIT 0/3\nSTARS 1/2/3\n5\n", {"0: the level has no MODE line"}},
        {Header(2, 13) + "5\n1\n",
         {"2: SIZE gives 13 rows: with a board of 2 rows, shots have no room below it; give at least 14"}},
        {Header(2) + "1 2 3\n", {"0: a RescuePets level needs at least one cub"}},
        {Header(2, 12) + "1 2 3\n",
         {"2: SIZE gives 12 rows: with a board of 1 row, shots have no room below it; give at least 13",
          "0: a RescuePets level needs at least one cub"}},
        {Header(1), {"0: a Round level needs board rows around its centre"}},
        {Header(1) + fullRow, {"0: a Round level needs a centre bubble (a Rotation entry of the catalogue)"}},
        {Header(1) + "0 0 9\n", {"0: a Round level needs bubbles around its centre"}},
        {Header(0) + "1 1 1 1 1\n",
         {"0: a Top level with 6 empty top-row cells is won before the first shot (6 win it)"}},
        {Header(0) + "12 12 12 12 12 12 12 1 1 1 1\n",
         {"0: a Top level needs 6 top-row cells that are empty or can be cleared; this one has 4"}},
        {Header(2) + "14 1\n",
         {"0: the palette holds ORANGE, but the catalogue has no Simple entry of that colour to shoot"}},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Parse(c.text)) << c.text;
        std::string want;
        for (const auto& reason : c.reasons)
            want += reason + "\n";
        // Comparing the joined text checks the order and the number of problems as well as their
        // wording.
        EXPECT_EQ(Reasons(), want) << c.text;
    }
    // What a parse of the whole file stored stays for the messages; the goal total is not computed.
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 0);
}

TEST_F(LevelDataTest, TheFirstErrorIsTheLineThatBrokeTheParse) {
    // A broken goal line is the fault, not the lines that are missing after it.
    EXPECT_FALSE(Parse("MODE 99\n"));
    EXPECT_EQ(Reasons(), "1: goal kind 99 is unknown (0 Top, 1 Round, 2 RescuePets)\n");
}

TEST_F(LevelDataTest, TheDefaultPaletteNeedsPlainBubblesOfItsColours) {
    // Without a plain yellow and a plain violet, neither the fixed yellow nor a drawn violet can be shot.
    auto error = catalogue.LoadFromJson(R"({"items": [{}, {"color": "RED"}, {"color": "BLUE"},
        {"color": "GREEN"}, {"color": "random", "itemType": "Cub"}]})");
    // This replaces the fixture's catalogue, so the fixture constants no longer apply: 4 is now
    // the cub of random colour. Entries without an itemType count as Simple, which is why red
    // raises no complaint below.
    ASSERT_FALSE(error) << *error;
    EXPECT_FALSE(Parse(Header() + "4\n"));
    EXPECT_EQ(Reasons(),
              "0: the palette holds YELLOW, but the catalogue has no Simple entry of that colour to shoot\n");
    // A limit of 3 draws one colour after yellow and red, and the expected text needs it to be
    // violet. The test sets no seed, so a change in how many numbers are drawn from the world's
    // generator, or in what order, can change this result.
    EXPECT_FALSE(Parse(Header() + "COLOR LIMIT 3\n4\n"));
    EXPECT_EQ(Reasons(),
              "0: the palette holds YELLOW, but the catalogue has no Simple entry of that colour to shoot\n"
              "0: the palette holds VIOLET, but the catalogue has no Simple entry of that colour to shoot\n");
}

TEST_F(LevelDataTest, FailedParseComputesNoDefaultPalette) {
    // The bad token 99 is on the last line, after COLOR LIMIT was accepted. The default palette is
    // built only once the whole text has been read, so it stays empty.
    EXPECT_FALSE(Parse(Header() + "COLOR LIMIT 3\n0 0\n0 99\n"));
    EXPECT_TRUE(LevelData::colorsDict.empty());
}

TEST_F(LevelDataTest, AFileStartsFromTheInitialValuesNotThePreviousLevel) {
    // The example sets a colour limit of 4, switches on two power-ups and fills four rows, so the
    // zeros expected below can only come from a fresh start.
    ASSERT_TRUE(Parse(kExample));
    ASSERT_TRUE(Parse(Header(2, 14) + "2 5\n"));
    EXPECT_EQ(LevelData::colors, 0) << "no COLOR LIMIT line";
    EXPECT_EQ(LevelData::powerups, (std::array<std::int32_t, 4>{0, 0, 0, 0})) << "no POWERUPS line";
    EXPECT_EQ(LevelData::maxRows, 14);
    EXPECT_EQ(Cell(0, 0), kGreen);
    EXPECT_EQ(Cell(0, 2), 0) << "the rows of the bigger level are gone";
    EXPECT_EQ(Cell(2, 0), 0);
}

TEST_F(LevelDataTest, KeywordsMayComeInAnyOrderOnce) {
    // The keyword is removed wherever it occurs in the line, which leaves 4/5/6 as the values.
    ASSERT_TRUE(Parse("STARS STARS 4/5/6\nMODE 2\nLIMIT 0/3\nSIZE 11/14\n5\n")) << LevelData::lastError();
    EXPECT_EQ(LevelData::GetTarget(), TargetType::RescuePets);
    EXPECT_EQ(LevelData::star1, 4) << "every copy of the keyword is taken out of its line";
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 1);
    EXPECT_FALSE(Parse("MODE 0\n" + Header(2) + "5\n"));
    EXPECT_EQ(Reasons(), "2: MODE is given twice (first on line 1)\n");
}

TEST_F(LevelDataTest, ParsingNeedsACatalogue) {
    LevelEditorBase::THIS = nullptr;
    // Checked with EXPECT and not ASSERT, because a failed ASSERT leaves the test at once and
    // would skip the line that restores the pointer.
    EXPECT_FALSE(Parse(kExample));
    EXPECT_NE(LevelData::lastError().find("catalogue"), std::string::npos);
    LevelEditorBase::THIS = &catalogue;
}

TEST_F(LevelDataTest, GoalOnlyReadEmptiesThePaletteAndReadsOnlyMode) {
    ASSERT_TRUE(Parse(kExample));
    const auto mapBefore = LevelData::map;
    // Rows and keywords other than MODE are passed over unchecked: equal STARS scores and three 9s
    // without a full SIZE board would not get through a full parse, yet this call succeeds. The
    // palette is emptied all the same, while the board and the other parameters stay.
    EXPECT_TRUE(LevelData::ProcesDataFromString("\xEF\xBB\xBFMODE 0\nSIZE 11/9\nSTARS 1/1/1\n9 9 9\n"));
    EXPECT_TRUE(LevelData::colorsDict.empty());
    EXPECT_EQ(LevelData::GetTarget(), TargetType::Top) << "the byte order mark hides no MODE line";
    EXPECT_EQ(LevelData::maxRows, 16);
    EXPECT_EQ(LevelData::star1, 1500);
    EXPECT_EQ(LevelData::map, mapBefore);

    EXPECT_FALSE(LevelData::ProcesDataFromString("SIZE 1\nMODE x\n"));
    EXPECT_EQ(LevelData::lastParseError()->line, 2);
}

TEST_F(LevelDataTest, GoalOfALevelAsset) {
    world.assets().AddText("Levels/4", "SIZE 11/2\nMODE 0\n1 1\n");
    // This overload, which takes a level index, reads the goal alone, so a level without LIMIT and
    // STARS lines still loads.
    EXPECT_TRUE(LevelData::LoadLevel(world, 4));
    EXPECT_EQ(LevelData::GetTargetOnLevel(world, 4), TargetType::Top);
    world.assets().AddText("Levels/5", "MODE 2\n");
    // Level 5 was not loaded before: GetTargetOnLevel reads the asset itself.
    EXPECT_EQ(LevelData::GetTargetOnLevel(world, 5), TargetType::RescuePets);
}

TEST_F(LevelDataTest, FullLoadReadsTheOpenLevelAndReportsRowsAndColumns) {
    world.assets().AddText("Levels/1", kExample);
    world.assets().AddText("Levels/3", Header(2, 17) + "5\n");
    struct Case {
        int stored;
        int level, rows;
    };
    // A stored 0 opens level 1; other values name the level directly.
    for (const auto& c : std::vector<Case>{{0, 1, 16}, {3, 3, 17}}) {
        world.store().SetInt("OpenLevel", c.stored);
        std::vector<std::pair<int, int>> calls;
        EXPECT_TRUE(
            LevelData::LoadLevel(world, [&](int rows, int columns) { calls.emplace_back(rows, columns); }));
        EXPECT_EQ(LevelData::currentLevel, c.level);
        // The callback runs exactly once per load and gets rows first, then columns, the reverse
        // of the order in the SIZE line.
        EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{c.rows, 11}}));
    }
}

TEST_F(LevelDataTest, MissingLevelAssetKeepsThePreviousLevel) {
    world.assets().AddText("Levels/1", kExample);
    ASSERT_TRUE(LevelData::LoadDataFromLocal(world, 1));
    const Snapshot before = Take();
    // Keeping the address shows that the goal object itself survives, not merely an equal one.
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
    // The goal-only load empties the palette when it succeeds, so a missing asset must be noticed
    // before that step.
    EXPECT_FALSE(LevelData::LoadLevel(world, 404));
    EXPECT_EQ(LevelData::colorsDict, before.palette);
}

TEST_F(LevelDataTest, BrokenLevelAssetNamesItsFileAndDoesNotCallBack) {
    world.assets().AddText("Levels/2", "MODE 2\nSIZE 11/2\n1 50\n");
    world.store().SetInt("OpenLevel", 2);
    bool called = false;
    EXPECT_FALSE(LevelData::LoadLevel(world, [&](int, int) { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(LevelData::lastParseError()->line, 3);
    // A level read from an asset is named by its path plus ".txt", where a level parsed from a
    // string is called "level".
    EXPECT_EQ(LevelData::lastError(),
              "Levels/2.txt:3: token 50 is outside the catalogue (0..14) in \"1 50\"");
}

TEST(LevelDataNumbers, ParseNumberAcceptsSignedDecimalsWithSurroundingWhiteSpace) {
    // An empty pair of braces means no value. Leading zeros do not make a number too large. The
    // lowest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
    const std::vector<std::pair<const char*, std::optional<int>>> cases = {
        {"12", 12},         {" 12\r", 12},
        {"-4", -4},         {"+4", 4},
        {"\t0 ", 0},        {"0000000000000000007", 7},
        {"", {}},           {"\r", {}},
        {"1 2", {}},        {"1.5", {}},
        {"0x10", {}},       {"+-1", {}},
        {"-", {}},          {"2147483647", 2147483647},
        {"2147483648", {}}, {"-2147483648", -2147483647 - 1},
        {"-2147483649", {}}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(LevelData::ParseNumber(text), value) << '"' << text << '"';
}

TEST(LevelDataNumbers, ANumberThatDoesNotFitIsTooLargeNotUnreadable) {
    // ParseNumber gives no value either way; NumberProblem tells the two causes apart. Digits
    // beyond the int range are too large, however many there are, while "1e9" is unreadable
    // because exponents are not accepted.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"2147483647", ""},
        {"-2147483648", ""},
        {"2147483648", "is too large"},
        {"-2147483649", "is too large"},
        {"99999999999999999999999", "is too large"},
        {"1e9", "is not a whole number"},
        {"", "is not a whole number"}};
    for (const auto& [text, problem] : cases)
        EXPECT_EQ(LevelData::NumberProblem(text), problem) << '"' << text << '"';
}

TEST(LevelDataText, PrintableEscapesWhatATerminalWouldTakeAsControl) {
    // The explicit length 7 keeps the zero byte, which would otherwise end the string. "e" stands
    // in a literal of its own because it is a hex digit and would be taken into the \x9F escape.
    // In the broken cases only the invalid bytes are escaped, so the "(" after \xC3 stays. Text
    // beyond 80 characters is cut and marked with three dots.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1 2 3", "1 2 3"},
        {"a\tb\r", "a\\tb\\r"},
        {std::string("\x1b[2J\x07\x00z", 7), "\\x1b[2J\\x07\\x00z"},
        {"Gr\xC3\xB6\xC3\x9F"
         "e",
         "Gr\xC3\xB6\xC3\x9F"
         "e"},                                          // whole UTF-8 characters stay
        {"\xC3(\xFF\xE2\x82", "\\xc3(\\xff\\xe2\\x82"}, // broken ones do not
        {"\xED\xA0\x80", "\\xed\\xa0\\x80"},            // nor encoded surrogates
        {std::string(100, 'x'), std::string(80, 'x') + "..."},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(LevelData::Printable(text), shown);
}
