/*
 * Turns the text of a level file into the static LevelData values: board cells, limits, star
 * scores, palette and goal. A full load runs from LoadLevel through LoadDataFromLocal to
 * ProcessGameDataFromString, where a FileReader takes the lines in order, stores their values and
 * counts what LevelDataCheck then judges as a whole. Only after that are the default palette and
 * the goal's total filled in, since both depend on the complete board. The shorter load by level
 * number reads just the goal. All state is static, so one level is held at a time, and the item
 * catalogue must be loaded before a full parse.
 */
#include "board/LevelData.h"

#include <algorithm>
#include <charconv>

#include "board/LevelDataCheck.h"
#include "board/LevelEditorBase.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "rules/TargetManager.h"

// Row by row: column c of row r is at c + kColumns * r. 0 is an empty cell, other values index the
// item catalogue.
std::array<std::int32_t, LevelData::kMapCells> LevelData::map{};
std::int32_t LevelData::maxCols = 0;
std::int32_t LevelData::maxRows = 0;
// The same starting value is repeated in ResetLevelValues; change both together.
float LevelData::limitAmount = 40.0f;
std::int32_t LevelData::colors = 0;
std::int32_t LevelData::star1 = 0;
std::int32_t LevelData::star2 = 0;
std::int32_t LevelData::star3 = 0;
std::array<std::int32_t, 4> LevelData::powerups{};
// Keyed by position in the palette, counted from 0, with the colour as the value.
std::map<std::int32_t, ItemColor> LevelData::colorsDict;
// Null until a MODE line has been applied, which is why the goal functions below test it first.
std::unique_ptr<TargetManager> LevelData::targetManager;
int LevelData::currentLevel = 0;
std::function<int()> LevelData::starsProvider;
std::string LevelData::lastError_;
// Stays empty for a missing file, which has no line to point at; lastError_ is set in both cases.
std::optional<LevelData::ParseError> LevelData::lastParseError_;
std::vector<LevelData::ParseError> LevelData::lastProblems_;
std::vector<LevelData::ParseError> LevelData::lastWarnings_;

namespace {

using Problem = std::optional<std::string>;

enum class Key { Mode, Size, Limit, ColorLimit, Stars, Powerups };

// The prefix, with its trailing blank, recognises a line; the word without it is what gets cut out
// before the values are read and what messages show. values is how many values the line must have,
// including one that is skipped.
struct Keyword {
    Key key;
    std::string_view prefix;
    std::string_view word;
    size_t values;
};

// Tested in this order; "COLOR LIMIT " is safe after "LIMIT " because lines are matched by
// their beginning.
constexpr std::array<Keyword, 6> kKeywords{{{Key::Mode, "MODE ", "MODE", 1},
                                            {Key::Size, "SIZE ", "SIZE", 2},
                                            {Key::Limit, "LIMIT ", "LIMIT", 2},
                                            {Key::ColorLimit, "COLOR LIMIT ", "COLOR LIMIT", 1},
                                            {Key::Stars, "STARS ", "STARS", 3},
                                            {Key::Powerups, "POWERUPS ", "POWERUPS", 4}}};

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// A Round level has a single thing to reach, whatever the board holds.
constexpr int kRoundTotal = 1;
// The default palette starts with these two and then draws from the candidates.
constexpr std::array<ItemColor, 3> kDefaultCandidates{ItemColor::BLUE, ItemColor::GREEN, ItemColor::VIOLET};
// Must equal the two fixed colours plus the number of candidates, 2 + 3, or FillDefaultPalette
// could search for a colour that does not exist.
constexpr int kDefaultPaletteMax = 5;
// Longest piece of a line a message shows.
constexpr size_t kShownCharacters = 80;

// Returns a view into the caller's text, so that text must outlive the result.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kWhiteSpace);
    return text.substr(first, last - first + 1);
}

// Null means a board row. The match starts at the first character and is case-sensitive, so an
// indented or lower-case keyword also counts as a board row and then fails there as a bad number.
const Keyword* Classify(std::string_view line) {
    for (const auto& keyword : kKeywords)
        if (line.starts_with(keyword.prefix)) return &keyword;
    return nullptr;
}

// The search resumes where the word was cut, without moving on, so a repeat that directly follows
// is removed too.
std::string RemoveAll(std::string text, std::string_view word) {
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at))
        text.erase(at, word.size());
    return text;
}

// Empty pieces are dropped, not kept as blanks: "100//300" gives two values, which ReadNumbers
// then refuses for STARS as too few. The pieces are views into the argument.
std::vector<std::string_view> SplitValues(std::string_view text) {
    std::vector<std::string_view> values;
    size_t start = 0;
    while (start <= text.size()) {
        // A failed find gives npos, the largest size_t, so min turns "no further slash" into the
        // end of the text. start then becomes size + 1 and ends the loop.
        const auto end = std::min(text.find('/', start), text.size());
        if (end > start) values.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return values;
}

std::string Quoted(std::string_view text) {
    return "\"" + LevelData::Printable(text) + "\"";
}

// Length of the UTF-8 sequence starting at `at`, or 0 when the bytes there are not one.
size_t Utf8Length(std::string_view text, size_t at) {
    // Bytes go through unsigned char because plain char may be signed, and 0xC2 would then compare
    // as negative.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;  // no overlong forms
        if (lead == 0xED) high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // For 0xF0 a lower second byte would be an overlong form; for 0xF4 a higher one would pass
        // U+10FFFF, the last code point.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

std::string Escaped(unsigned char byte) {
    if (byte == '\r') return "\\r";
    if (byte == '\t') return "\\t";
    static constexpr char kHex[] = "0123456789abcdef";
    // The two halves of the byte pick the digits: 0x1B gives 1 and 11, shown as \x1b.
    return std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xF];
}

// A line as the messages quote it: without the line end of a CR LF file.
std::string Shown(std::string_view line) {
    // Otherwise each quoted line of such a file would end in a visible \r.
    if (line.ends_with('\r')) line.remove_suffix(1);
    return LevelData::Printable(line);
}

// A number's problem in the words the level messages use.
Problem NumberFailure(std::string_view text, const std::string& what) {
    const std::string problem = LevelData::NumberProblem(text);
    if (problem.empty()) return std::nullopt;
    // A token of white space only is shown as it is, so a stray CR can be seen.
    const std::string_view shown = Trim(text).empty() ? text : Trim(text);
    return what + Quoted(shown) + " " + problem;
}

// The values of a keyword line as numbers, `skip` leading ones left unread.
Problem ReadNumbers(const Keyword& keyword, std::string_view line, size_t skip, std::vector<int>& numbers) {
    // The values below are views into this string, so it has to stay a named local until the
    // numbers are parsed.
    const std::string rest = RemoveAll(std::string(line), keyword.word);
    const std::string_view trimmed = Trim(rest);
    std::vector<std::string_view> values;
    // A single-value keyword takes the whole rest as one value, so "MODE 1/2" fails as not a
    // number instead of being read as 1.
    if (keyword.values > 1) {
        values = SplitValues(trimmed);
    } else if (!trimmed.empty()) {
        values.push_back(trimmed);
    }
    if (values.size() < keyword.values)
        return std::string(keyword.word) + " needs " + std::to_string(keyword.values) + " value(s), found " +
               std::to_string(values.size());
    // For "LIMIT 0/40" with skip 1, numbers becomes {40}. Values beyond keyword.values are
    // ignored.
    for (size_t i = skip; i < keyword.values; ++i) {
        if (auto problem = NumberFailure(values[i], "")) return problem;
        numbers.push_back(*LevelData::ParseNumber(values[i]));
    }
    return std::nullopt;
}

std::string Range(int low, int high) {
    return std::to_string(low) + ".." + std::to_string(high);
}

Problem CheckSize(int columns, int rows) {
    if (columns != LevelData::kColumns)
        return "SIZE gives " + std::to_string(columns) + " columns; the board is " +
               std::to_string(LevelData::kColumns) + " wide";
    if (rows < 1 || rows > LevelData::kMaxRows)
        return "SIZE gives " + std::to_string(rows) + " rows; allowed are " + Range(1, LevelData::kMaxRows);
    return std::nullopt;
}

Problem CheckStars(const std::vector<int>& n) {
    // Indexing n[0] to n[2] below relies on ReadNumbers having delivered exactly three numbers.
    for (int score : n)
        if (score < 1 || score > LevelData::kMaxStarScore)
            return "STARS score " + std::to_string(score) + " is outside " +
                   Range(1, LevelData::kMaxStarScore);
    // Equal scores are refused as well: 100/100/300 does not rise.
    if (!(n[0] < n[1] && n[1] < n[2])) return "STARS must be three rising scores (one star < two < three)";
    return std::nullopt;
}

Problem CheckSwitches(const std::vector<int>& n) {
    for (int value : n)
        if (value != 0 && value != 1)
            return "POWERUPS switch " + std::to_string(value) + " is neither 0 (lamp off) nor 1 (lamp on)";
    return std::nullopt;
}

// Checks the values of a keyword line and stores them in LevelData.
Problem ApplyKeyword(const Keyword& keyword, std::string_view line) {
    std::vector<int> n;
    const size_t skip = keyword.key == Key::Limit ? 1 : 0; // the limit kind is not read
    if (auto problem = ReadNumbers(keyword, line, skip, n)) return problem;
    switch (keyword.key) {
    case Key::Mode:
        if (n[0] < 0 || n[0] > static_cast<int>(TargetType::RescuePets))
            return "goal kind " + std::to_string(n[0]) + " is unknown (0 Top, 1 Round, 2 RescuePets)";
        LevelData::SetTarget(n[0]);
        break;
    case Key::Size:
        // The check comes before both assignments, so a refused SIZE leaves the stored dimensions
        // alone.
        if (auto problem = CheckSize(n[0], n[1])) return problem;
        LevelData::maxCols = n[0];
        LevelData::maxRows = n[1];
        break;
    case Key::Limit:
        if (n[0] < 1 || n[0] > LevelData::kMaxMoves)
            return "LIMIT gives " + std::to_string(n[0]) + " moves; allowed are " +
                   Range(1, LevelData::kMaxMoves);
        LevelData::SetLimitAmount(static_cast<float>(n[0]));
        break;
    case Key::ColorLimit:
        if (n[0] < LevelData::kMinColors || n[0] > LevelData::kMaxColors)
            return "COLOR LIMIT " + std::to_string(n[0]) + " is outside " +
                   Range(LevelData::kMinColors, LevelData::kMaxColors) + " (the game has six colours)";
        LevelData::colors = n[0];
        break;
    case Key::Stars:
        if (auto problem = CheckStars(n)) return problem;
        LevelData::star1 = n[0];
        LevelData::star2 = n[1];
        LevelData::star3 = n[2];
        break;
    case Key::Powerups:
        if (auto problem = CheckSwitches(n)) return problem;
        // Fits the four-element array because the POWERUPS entry in kKeywords asks for exactly
        // four values.
        std::copy(n.begin(), n.end(), LevelData::powerups.begin());
        break;
    }
    return std::nullopt;
}

bool InPalette(ItemColor color) {
    // Searches the values, since the map's keys are only positions.
    return std::any_of(LevelData::colorsDict.begin(), LevelData::colorsDict.end(),
                       [color](const auto& entry) { return entry.second == color; });
}

// One full parse: the lines read so far and what they held.
class FileReader {
public:
    // Keeps a reference, so the catalogue must outlive the reader.
    explicit FileReader(const LevelEditorBase& catalogue) : catalogue_(catalogue) {}

    Problem Read(const LevelData::NumberedLine& line) {
        const Keyword* keyword = Classify(line.text);
        return keyword ? ReadKeyword(*keyword, line) : ReadBoardRow(line);
    }

    LevelDataCheck::Scan scan;
    std::vector<LevelData::ParseError> warnings;

private:
    // Gives the place in scan that remembers where a keyword was read. 0 stands for not seen,
    // which works because line numbers start at 1.
    int& LineOf(Key key) {
        switch (key) {
        case Key::Mode:
            return scan.modeLine;
        case Key::Size:
            return scan.sizeLine;
        case Key::Limit:
            return scan.limitLine;
        case Key::ColorLimit:
            return scan.colorLimitLine;
        case Key::Stars:
            return scan.starsLine;
        case Key::Powerups:
            break;
        }
        return scan.powerupsLine;
    }

    Problem ReadKeyword(const Keyword& keyword, const LevelData::NumberedLine& line) {
        int& seen = LineOf(keyword.key);
        if (seen)
            return std::string(keyword.word) + " is given twice (first on line " + std::to_string(seen) + ")";
        // The line is marked as seen only after its values were accepted. ReadBoardRow takes a
        // nonzero sizeLine as proof that maxRows is valid.
        if (auto problem = ApplyKeyword(keyword, line.text)) return problem;
        seen = line.number;
        return std::nullopt;
    }

    Problem ReadBoardRow(const LevelData::NumberedLine& line) {
        // maxRows is 0 until SIZE has been read, so the row limit below would have nothing to
        // compare with.
        if (!scan.sizeLine) return "a board row before the SIZE line, which gives the board its size";
        const auto tokens = LevelData::SplitBoardRow(line.text);
        const auto columns = static_cast<size_t>(LevelData::kColumns);
        if (tokens.size() > columns)
            return "row has " + std::to_string(tokens.size()) + " tokens; a board row has at most " +
                   std::to_string(columns);
        const int row = scan.boardRows;
        if (row >= LevelData::maxRows)
            return "board row " + std::to_string(row + 1) + " is beyond the " +
                   std::to_string(LevelData::maxRows) + " rows SIZE gives";
        for (size_t c = 0; c < tokens.size(); ++c) {
            // Tokens are split at blanks only, so in a CR LF file the last one may be "5\r". That
            // still parses, as the number functions trim it, but a token that is only "\r" is
            // refused.
            if (auto problem = NumberFailure(tokens[c], "token ")) return problem;
            const int v = *LevelData::ParseNumber(tokens[c]);
            if (v < 0 || static_cast<size_t>(v) >= catalogue_.items.size())
                return "token " + std::to_string(v) + " is outside the catalogue (" +
                       catalogue_.IndexRange() + ")";
            // 0 is an empty cell and is not counted.
            if (v >= 1) Note(catalogue_.items[static_cast<size_t>(v)], row);
            LevelData::map[c + columns * static_cast<size_t>(row)] = v;
        }
        // Cells not given keep the 0 from ResetLevelValues. A line of nothing but blanks has no
        // tokens: it takes up a row without a warning.
        if (!tokens.empty() && tokens.size() < columns)
            warnings.push_back({line.number,
                                "row has " + std::to_string(tokens.size()) + " of " +
                                    std::to_string(columns) + " tokens; the rest of it is empty",
                                Shown(line.text)});
        ++scan.boardRows;
        return std::nullopt;
    }

    void Note(const ItemKind& kind, int row) {
        NotePalette(kind);
        if (kind.itemType == ItemTypes::Cub) ++scan.cubs;
        if (row == 0) ++scan.topRowBubbles;
        // Rotation items are counted as centres, not as bubbles, and never as clearable in the top
        // row, though they do count in topRowBubbles.
        if (kind.itemType == ItemTypes::Rotation) {
            ++scan.centres;
            return;
        }
        ++scan.bubbles;
        if (row == 0 && kind.color != ItemColor::Unbreakable) ++scan.topRowClearable;
    }

    // The palette lists the colours of plain and cub bubbles in order of first appearance.
    void NotePalette(const ItemKind& kind) {
        const bool coloured = kind.itemType == ItemTypes::Simple || kind.itemType == ItemTypes::Cub;
        if (!coloured || kind.color == ItemColor::random || kind.color == ItemColor::Unbreakable) return;
        if (InPalette(kind.color)) return;
        // The key advances only when a colour is new, so the palette's keys run 0, 1, 2 without
        // gaps.
        LevelData::colorsDict[paletteKey_++] = kind.color;
    }

    const LevelEditorBase& catalogue_;
    int paletteKey_ = 0;
};

void FillDefaultPalette(engine::Random& random, std::vector<LevelData::ParseError>& warnings, int line) {
    // Colours found on the board win; the default applies only when it held no coloured bubble.
    if (!LevelData::colorsDict.empty()) return;
    LevelData::colorsDict = {{0, ItemColor::YELLOW}, {1, ItemColor::RED}};
    int wanted = LevelData::colors;
    if (wanted > kDefaultPaletteMax) {
        const std::string warning = "COLOR LIMIT " + std::to_string(wanted) +
                                    " asks for more colours than the " + std::to_string(kDefaultPaletteMax) +
                                    " of the default palette; using " + std::to_string(kDefaultPaletteMax);
        engine::Log::Warning(warning);
        warnings.push_back({line, warning, ""});
        wanted = kDefaultPaletteMax;
    }
    // Two colours are already in: a limit of 4 runs this twice and fills keys 2 and 3. A limit of
    // 2 or less adds none.
    for (int i = 0; i < wanted - 2; ++i) {
        ItemColor candidate = ItemColor::YELLOW;
        // YELLOW is already in the palette, so at least one draw is made. The loop can end because
        // the cap of five leaves an unused candidate each time.
        while (InPalette(candidate))
            candidate = kDefaultCandidates[static_cast<size_t>(random.Range(0, kDefaultCandidates.size()))];
        LevelData::colorsDict[i + 2] = candidate;
    }
}

// The count that completes the goal: for RescuePets the number of cub bubbles on the board, so 6
// cubs give 6.
int TotalFor(TargetType type, int cubs) {
    switch (type) {
    case TargetType::Top:
        return LevelData::kTopTotal;
    case TargetType::Round:
        return kRoundTotal;
    case TargetType::RescuePets:
        return cubs;
    }
    return cubs;
}

std::string Format(std::string_view source, const LevelData::ParseError& problem) {
    std::string message(source);
    if (problem.line > 0) message += ":" + std::to_string(problem.line);
    message += ": " + problem.reason;
    if (!problem.text.empty()) message += " in \"" + problem.text + "\"";
    return message;
}

} // namespace

bool LevelData::LoadLevel(engine::World& world, const Callback& callback) {
    int level = world.store().GetInt("OpenLevel", 0);
    if (level == 0) level = 1;
    // Set before the load, so it names the requested level even when loading fails.
    currentLevel = level;
    if (!LoadDataFromLocal(world, level)) return false;
    // Rows come first, then columns. The callback runs only after a successful load, when the
    // board is complete.
    if (callback) callback(maxRows, maxCols);
    return true;
}

// Reads the goal without changing currentLevel or the board, but it does replace the shared goal
// and empty the palette.
bool LevelData::LoadLevel(engine::World& world, int level) {
    ClearError();
    auto text = world.assets().LoadText("Levels/" + std::to_string(level));
    if (!text) return MissingFile(level);
    return ProcesDataFromString(*text);
}

TargetType LevelData::GetTargetOnLevel(engine::World& world, int levelNumber) {
    // Replaces the goal of the level being held, along with its target counts.
    LoadLevel(world, levelNumber);
    return GetTarget();
}

bool LevelData::LoadDataFromLocal(engine::World& world, int level) {
    ClearError();
    auto text = world.assets().LoadText("Levels/" + std::to_string(level));
    if (!text) return MissingFile(level);
    return ProcessGameDataFromString(world, *text, FileOf(level));
}

bool LevelData::ProcesDataFromString(const std::string& mapText) {
    ClearError();
    colorsDict.clear();
    for (const auto& line : SplitLines(mapText)) {
        const Keyword* keyword = Classify(line.text);
        // Other lines are passed over unchecked. With several MODE lines the last one stays,
        // whereas the full parse refuses a second.
        if (!keyword || keyword->key != Key::Mode) continue;
        if (auto problem = ApplyKeyword(*keyword, line.text))
            return Fail("level", {{line.number, *problem, Shown(line.text)}});
    }
    return true;
}

bool LevelData::ProcessGameDataFromString(engine::World& world, const std::string& mapText,
                                          std::string_view source) {
    ClearError();
    const LevelEditorBase* catalogue = LevelEditorBase::THIS;
    if (!catalogue || catalogue->items.empty()) return Fail(source, {{0, "no item catalogue is loaded", ""}});
    // Comes after the catalogue check, so without a catalogue the previous level's values remain.
    // From here on a failure leaves the values partly filled.
    ResetLevelValues();
    FileReader reader(*catalogue);
    for (const auto& line : SplitLines(mapText))
        if (auto problem = reader.Read(line))
            return Fail(source, {{line.number, *problem, Shown(line.text)}});
    // Has to precede FillDefaultPalette, which appends to lastWarnings_; moving later would
    // overwrite its warning. It also precedes the checks, so warnings are kept when those fail.
    lastWarnings_ = std::move(reader.warnings);
    if (auto problems = LevelDataCheck::Problems(reader.scan, *catalogue); !problems.empty())
        return Fail(source, std::move(problems));
    FillDefaultPalette(world.random(), lastWarnings_, reader.scan.colorLimitLine);
    // Needs a MODE line to have been read, because ResetLevelValues dropped the previous goal.
    targetManager->SetTotalTargetCount(TotalFor(targetManager->GetTarget(), reader.scan.cubs));
    return true;
}

void LevelData::SetTarget(int targetType) {
    // Tested before the cast, so TargetManager gets only listed goal kinds. On failure the old
    // goal stays.
    if (targetType < 0 || targetType > static_cast<int>(TargetType::RescuePets)) {
        engine::Log::Error("Unknown goal kind " + std::to_string(targetType));
        return;
    }
    targetManager = std::make_unique<TargetManager>(static_cast<TargetType>(targetType));
}

TargetType LevelData::GetTarget() {
    if (!targetManager) {
        engine::Log::Error("No level goal has been read");
        return TargetType::Top;
    }
    return targetManager->GetTarget();
}

bool LevelData::IsTargetCubs() {
    // Without a goal this is quietly false, unlike GetTarget, which logs an error and answers Top.
    return targetManager && targetManager->GetTarget() == TargetType::RescuePets;
}

int LevelData::GetTargetCount() {
    return targetManager ? targetManager->GetTargetCount() : 0;
}

int LevelData::GetTotalTargetCount() {
    return targetManager ? targetManager->GetTotalTargetCount() : 0;
}

void LevelData::SetTotalTargetCount(int count) {
    if (!targetManager) {
        engine::Log::Error("SetTotalTargetCount: no level goal has been read");
        return;
    }
    targetManager->SetTotalTargetCount(count);
}

void LevelData::AddTargetCount(int inc) {
    if (!targetManager) {
        engine::Log::Error("AddTargetCount: no level goal has been read");
        return;
    }
    targetManager->AddTargetCount(inc);
}

bool LevelData::CheckTargetComplete() {
    // Reaching the goal is not enough: starsProvider must be set and report at least one star.
    if (!targetManager || !targetManager->CheckTargetComplete()) return false;
    return starsProvider && starsProvider() > 0;
}

// Goes further than ResetLevelValues, which also runs in each full parse and therefore must leave
// currentLevel and starsProvider alone.
void LevelData::Reset() {
    ResetLevelValues();
    currentLevel = 0;
    starsProvider = nullptr;
    ClearError();
}

void LevelData::ResetLevelValues() {
    map.fill(0);
    maxCols = maxRows = 0;
    limitAmount = 40.0f;
    colors = 0;
    star1 = star2 = star3 = 0;
    powerups.fill(0);
    colorsDict.clear();
    targetManager.reset();
}

std::string LevelData::FileOf(int level) {
    return "Levels/" + std::to_string(level) + ".txt";
}

std::string LevelData::Printable(std::string_view text) {
    std::string shown;
    size_t characters = 0;
    for (size_t at = 0; at < text.size(); ++characters) {
        // Counts characters, not bytes: a multi-byte sequence or an escape is one. The test runs
        // only while text remains, so exactly 80 characters get no dots.
        if (characters == kShownCharacters) return shown + "...";
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += text[at++];
        } else if (const size_t length = byte >= 0x80 ? Utf8Length(text, at) : 0) {
            shown.append(text.substr(at, length));
            at += length;
        } else {
            shown += Escaped(byte);
            ++at;
        }
    }
    return shown;
}

std::vector<LevelData::NumberedLine> LevelData::SplitLines(std::string_view text) {
    // With the mark left in, a keyword on the first line would not match its prefix.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::vector<NumberedLine> lines;
    int number = 1;
    size_t start = 0;
    while (start <= text.size()) {
        const auto end = std::min(text.find('\n', start), text.size());
        if (end > start) lines.push_back({number, std::string(text.substr(start, end - start))});
        start = end + 1;
        ++number;
    }
    return lines;
}

bool LevelData::IsBoardRow(std::string_view line) {
    // Anything that is not a keyword line counts, even text that would not parse as a row.
    return Classify(line) == nullptr;
}

std::vector<std::string_view> LevelData::SplitBoardRow(std::string_view line) {
    std::vector<std::string_view> tokens;
    size_t start = 0;
    while (start < line.size()) {
        const auto end = std::min(line.find(' ', start), line.size());
        // Doubled blanks do not produce an empty cell; an empty cell has to be written as 0.
        if (end > start) tokens.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return tokens;
}

std::string LevelData::NumberProblem(std::string_view text) {
    std::string_view digits = Trim(text);
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return "is not a whole number";
    std::int64_t value = 0;
    // Leading zeros are cut so that the length test counts only digits that matter. For "000"
    // nothing remains, from_chars leaves value at 0 and the text is accepted.
    const auto significant = digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
    // Ten digits are at most 9999999999, which fits 64 bits, so the conversion below cannot
    // overflow.
    if (significant.size() > 10) return "is too large";
    std::from_chars(significant.data(), significant.data() + significant.size(), value);
    const bool negative = Trim(text).front() == '-';
    // The negative range reaches one further: -2147483648 is accepted, 2147483648 is too large.
    return value <= std::int64_t{INT32_MAX} + (negative ? 1 : 0) ? "" : "is too large";
}

std::optional<std::int32_t> LevelData::ParseNumber(std::string_view text) {
    if (!NumberProblem(text).empty()) return std::nullopt;
    std::string_view digits = Trim(text);
    const bool negative = digits.front() == '-';
    if (digits.front() == '+' || negative) digits.remove_prefix(1);
    // 64 bits wide because the sign is applied last: for -2147483648 the digits alone exceed the
    // 32-bit range.
    std::int64_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return static_cast<std::int32_t>(negative ? -value : value);
}

// The list must not be empty, as its first entry becomes the reported error. All entries are
// logged, and the constant false lets callers return this call directly.
bool LevelData::Fail(std::string_view source, std::vector<ParseError> problems) {
    lastProblems_ = std::move(problems);
    lastParseError_ = lastProblems_.front();
    lastError_ = Format(source, lastProblems_.front());
    for (const auto& problem : lastProblems_)
        engine::Log::Error(Format(source, problem));
    return false;
}

bool LevelData::MissingFile(int level) {
    // Sets only the message, so callers run ClearError first; otherwise an earlier parse error
    // would remain beside it.
    lastError_ = "Level file not found: Levels/" + std::to_string(level);
    engine::Log::Error(lastError_);
    return false;
}

void LevelData::ClearError() {
    lastError_.clear();
    lastParseError_.reset();
    lastProblems_.clear();
    lastWarnings_.clear();
}
