#pragma once
// The current level's parameters: process-wide static state, read from a level file.
//
// A level file is a text of lines: keyword lines ("MODE ", "SIZE ", "LIMIT ", "COLOR LIMIT ",
// "STARS ", "POWERUPS ") and board rows of catalogue indices. The game and `levels check` read
// a file through the same full parse, so a level is played exactly when the check accepts it.
// A full parse starts from the initial values: a level never inherits what the previous one
// set (MODE, SIZE, LIMIT and STARS must be given; COLOR LIMIT defaults to 0, POWERUPS to off).

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/ItemKind.h"

class TargetManager;

namespace engine {
class World;
}

class LevelData {
public:
    using Callback = std::function<void(int rows, int columns)>;

    /// One problem (or warning) of a level file.
    struct ParseError {
        /// Line number in the file, counted from 1 (0 when the error concerns no single line).
        int line = 0;
        std::string reason;
        /// The offending line as written (without its line end).
        std::string text;
    };

    /// One non-empty piece of a level text, with its line number counted from 1.
    struct NumberedLine {
        int number = 0;
        std::string text;
    };

    static constexpr int kMapCells = 770;
    static constexpr int kColumns = 11;
    static constexpr int kMaxRows = kMapCells / kColumns;
    /// Rows a level keeps free below its board for the shots to settle in.
    static constexpr int kPlayRows = 12;
    static constexpr int kMaxMoves = 999;
    static constexpr int kMaxStarScore = 999999;
    static constexpr int kMinColors = 2;
    static constexpr int kMaxColors = 6;
    /// Goal units of a Top level: this many top-row bubbles cleared win it.
    static constexpr int kTopTotal = 6;

    static std::array<std::int32_t, kMapCells> map;
    static std::int32_t maxCols, maxRows;
    static float limitAmount;
    static std::int32_t colors;
    static std::int32_t star1, star2, star3;
    static std::array<std::int32_t, 4> powerups;
    static std::map<std::int32_t, ItemColor> colorsDict;
    static std::unique_ptr<TargetManager> targetManager;

    /// The level number that the last full LoadLevel(world, callback) read ("OpenLevel", 0 read
    /// as 1); 0 before any. The game-scene controller copies it into its own current level.
    static int currentLevel;
    /// The controller's stars, asked by CheckTargetComplete; set by the game-scene controller
    /// while it lives. Empty means no controller: no stars, so no goal is complete.
    static std::function<int()> starsProvider;

    /// Moves left; a negative value stores 0.
    static float LimitAmount() { return limitAmount; }
    static void SetLimitAmount(float value) { limitAmount = value < 0 ? 0 : value; }

    /// Full load of the level being started (store key "OpenLevel", default 0, 0 read as 1):
    /// sets currentLevel, parses the level file and then calls callback(maxRows, maxCols).
    /// False (error logged, callback not called) when the file is missing or broken.
    static bool LoadLevel(engine::World& world, const Callback& callback);
    /// Reads only the goal of a level; false (logged) when the file is missing or its MODE broken.
    static bool LoadLevel(engine::World& world, int currentLevel);
    /// The goal kind of a level, read from its file (the goal in memory becomes that level's).
    static TargetType GetTargetOnLevel(engine::World& world, int levelNumber);
    /// Reads the level's asset and parses it in full; false when it could not be read or parsed.
    /// A missing asset leaves every value of the previous level untouched.
    static bool LoadDataFromLocal(engine::World& world, int currentLevel);
    /// Goal-only parse: empties the palette, handles only MODE lines; false on a broken MODE.
    static bool ProcesDataFromString(const std::string& mapText);
    /// The full parser and the rules of a playable level; false (with lastError set and logged)
    /// when the level cannot be played. Every level value starts from its initial value. Parsing
    /// stops at the first bad line (what earlier lines set stays; the default palette and the
    /// goal total are not computed); a file whose lines all read is then checked as a whole,
    /// which may find several problems. `source` names the file in the messages. Default
    /// palette colours are drawn from world.random().
    static bool ProcessGameDataFromString(engine::World& world, const std::string& mapText,
                                          std::string_view source = "level");

    /// A new goal of that kind replaces the current one; an unknown kind is logged and ignored.
    static void SetTarget(int targetType);
    /// The current goal kind; Top (logged as an error) when no level goal has been read.
    static TargetType GetTarget();
    /// True when a goal exists and it is RescuePets.
    static bool IsTargetCubs();
    /// Goal units reached; 0 without a counter.
    static int GetTargetCount();
    /// Goal units needed; 0 without a counter.
    static int GetTotalTargetCount();
    /// Stores the goal units needed (logged when no goal has been read).
    static void SetTotalTargetCount(int count);
    /// Adds to the goal units reached (logged when no goal has been read).
    static void AddTargetCount(int inc);
    /// The counter is complete and the controller's stars (starsProvider) are above 0.
    static bool CheckTargetComplete();

    /// The first error of the last failed load or parse ("" after a successful one), as
    /// "<source>:<line>: <reason>" followed by the line as written.
    static const std::string& lastError() { return lastError_; }
    /// The first problem of the last parse in parts (line 0 when no single line is to blame);
    /// nullopt after a successful parse or a missing file.
    static const std::optional<ParseError>& lastParseError() { return lastParseError_; }
    /// Every problem of the last parse, in the order found; empty after a successful one.
    static const std::vector<ParseError>& lastProblems() { return lastProblems_; }
    /// What the last full parse accepted but a designer may want to know (short rows, ...).
    static const std::vector<ParseError>& lastWarnings() { return lastWarnings_; }
    /// The asset file of a level, as messages name it ("Levels/7.txt").
    static std::string FileOf(int level);
    /// A line as a message may show it: control and non-UTF-8 bytes written as escapes, long
    /// lines cut, so a binary file never reaches the terminal raw.
    static std::string Printable(std::string_view text);
    /// Back to the initial values, starsProvider and currentLevel included (tests, a fresh process).
    static void Reset();

    /// The text split at line feeds, empty pieces dropped, each piece with its line number; a
    /// UTF-8 byte order mark at the start is skipped.
    static std::vector<NumberedLine> SplitLines(std::string_view text);
    /// True when a line begins with none of the keywords (it is read as a board row).
    static bool IsBoardRow(std::string_view line);
    /// The tokens of a board row: split at blanks, runs of blanks counting as one.
    static std::vector<std::string_view> SplitBoardRow(std::string_view line);
    /// A decimal integer with optional sign, surrounding white space allowed; nullopt otherwise.
    static std::optional<std::int32_t> ParseNumber(std::string_view text);
    /// What is wrong with a text read as ParseNumber reads it: "" for a good number, else
    /// "is not a whole number" or "is too large".
    static std::string NumberProblem(std::string_view text);

private:
    static bool Fail(std::string_view source, std::vector<ParseError> problems);
    static bool MissingFile(int level);
    static void ClearError();
    /// Every level value back to its initial value (not the controller links).
    static void ResetLevelValues();

    static std::string lastError_;
    static std::optional<ParseError> lastParseError_;
    static std::vector<ParseError> lastProblems_;
    static std::vector<ParseError> lastWarnings_;
};
