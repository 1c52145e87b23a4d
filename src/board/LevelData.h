#pragma once
// The current level's parameters: process-wide static state, read from a level file.
//
// A level file is a text of lines: keyword lines ("MODE ", "SIZE ", "LIMIT ", "COLOR LIMIT ",
// "STARS ", "POWERUPS ") and board rows of catalogue indices. A value that a file does not set
// keeps the previous level's value, except the board map, which is cleared before every full
// parse so that a smaller level does not show the rows of a bigger one.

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

    /// Where and why the last parse stopped.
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
    /// The full parser; false (with lastError set and logged) when a line could not be parsed.
    /// Parsing stops at the first bad line: what earlier lines set stays, and the default
    /// palette and the goal total are not computed. Default palette colours are drawn from
    /// world.random().
    static bool ProcessGameDataFromString(engine::World& world, const std::string& mapText);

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

    /// The error of the last failed load or parse ("" after a successful one), with its line.
    static const std::string& lastError() { return lastError_; }
    /// The last parse error in parts (line 0 when no single line is to blame); nullopt after a
    /// successful parse or a missing file.
    static const std::optional<ParseError>& lastParseError() { return lastParseError_; }
    /// Back to the initial values, starsProvider and currentLevel included (tests, a fresh process).
    static void Reset();

    /// The text split at line feeds, empty pieces dropped, each piece with its line number.
    static std::vector<NumberedLine> SplitLines(std::string_view text);
    /// True when a line begins with none of the keywords (it is read as a board row).
    static bool IsBoardRow(std::string_view line);
    /// The tokens of a board row: split at blanks, runs of blanks counting as one.
    static std::vector<std::string_view> SplitBoardRow(std::string_view line);
    /// A decimal integer with optional sign, surrounding white space allowed; nullopt otherwise.
    static std::optional<std::int32_t> ParseNumber(std::string_view text);

private:
    static bool Fail(int line, const std::string& reason, std::string_view text);
    static bool MissingFile(int level);
    static void ClearError();

    static std::string lastError_;
    static std::optional<ParseError> lastParseError_;
};
