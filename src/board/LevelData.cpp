#include "board/LevelData.h"

#include <algorithm>
#include <charconv>

#include "board/LevelEditorBase.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "rules/TargetManager.h"

std::array<std::int32_t, LevelData::kMapCells> LevelData::map{};
std::int32_t LevelData::maxCols = 0;
std::int32_t LevelData::maxRows = 0;
float LevelData::limitAmount = 40.0f;
std::int32_t LevelData::colors = 0;
std::int32_t LevelData::star1 = 0;
std::int32_t LevelData::star2 = 0;
std::int32_t LevelData::star3 = 0;
std::array<std::int32_t, 4> LevelData::powerups{};
std::map<std::int32_t, ItemColor> LevelData::colorsDict;
std::unique_ptr<TargetManager> LevelData::targetManager;
int LevelData::currentLevel = 0;
std::function<int()> LevelData::starsProvider;
std::string LevelData::lastError_;
std::optional<LevelData::ParseError> LevelData::lastParseError_;

namespace {

using Problem = std::optional<std::string>;

enum class Key { Mode, Size, Limit, ColorLimit, Stars, Powerups };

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
constexpr int kTopTotal = 6;
constexpr int kRoundTotal = 1;
// The default palette starts with these two and then draws from the candidates.
constexpr std::array<ItemColor, 3> kDefaultCandidates{ItemColor::BLUE, ItemColor::GREEN, ItemColor::VIOLET};
constexpr int kDefaultPaletteMax = 5;

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kWhiteSpace);
    return text.substr(first, last - first + 1);
}

const Keyword* Classify(std::string_view line) {
    for (const auto& keyword : kKeywords)
        if (line.starts_with(keyword.prefix)) return &keyword;
    return nullptr;
}

std::string RemoveAll(std::string text, std::string_view word) {
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at))
        text.erase(at, word.size());
    return text;
}

std::vector<std::string_view> SplitValues(std::string_view text) {
    std::vector<std::string_view> values;
    size_t start = 0;
    while (start <= text.size()) {
        const auto end = std::min(text.find('/', start), text.size());
        if (end > start) values.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return values;
}

// Control characters made visible, so a stray CR or tab shows in a message.
std::string Visible(std::string_view text) {
    std::string shown;
    for (char ch : text) {
        if (ch == '\r')
            shown += "\\r";
        else if (ch == '\t')
            shown += "\\t";
        else
            shown += ch;
    }
    return shown;
}

std::string Quoted(std::string_view text) {
    return "\"" + Visible(text) + "\"";
}

// The values of a keyword line as numbers, `skip` leading ones left unread.
Problem ReadNumbers(const Keyword& keyword, std::string_view line, size_t skip, std::vector<int>& numbers) {
    const std::string rest = RemoveAll(std::string(line), keyword.word);
    const std::string_view trimmed = Trim(rest);
    std::vector<std::string_view> values;
    if (keyword.values > 1) {
        values = SplitValues(trimmed);
    } else if (!trimmed.empty()) {
        values.push_back(trimmed);
    }
    if (values.size() < keyword.values)
        return std::string(keyword.word) + " needs " + std::to_string(keyword.values) + " value(s), found " +
               std::to_string(values.size());
    for (size_t i = skip; i < keyword.values; ++i) {
        auto number = LevelData::ParseNumber(values[i]);
        if (!number) return Quoted(Trim(values[i])) + " is not a whole number";
        numbers.push_back(*number);
    }
    return std::nullopt;
}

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
        LevelData::maxCols = n[0];
        LevelData::maxRows = n[1];
        break;
    case Key::Limit:
        LevelData::SetLimitAmount(static_cast<float>(n[0]));
        break;
    case Key::ColorLimit:
        LevelData::colors = n[0];
        break;
    case Key::Stars:
        LevelData::star1 = n[0];
        LevelData::star2 = n[1];
        LevelData::star3 = n[2];
        break;
    case Key::Powerups:
        std::copy(n.begin(), n.end(), LevelData::powerups.begin());
        break;
    }
    return std::nullopt;
}

// Running totals of one full parse.
struct BoardScan {
    int paletteKey = 0;
    int cubs = 0;
    int row = 0;
};

bool InPalette(ItemColor color) {
    return std::any_of(LevelData::colorsDict.begin(), LevelData::colorsDict.end(),
                       [color](const auto& entry) { return entry.second == color; });
}

void NotePalette(const ItemKind& kind, BoardScan& scan) {
    const bool coloured = kind.itemType == ItemTypes::Simple || kind.itemType == ItemTypes::Cub;
    if (!coloured || kind.color == ItemColor::random || kind.color == ItemColor::Unbreakable) return;
    if (InPalette(kind.color)) return;
    LevelData::colorsDict[scan.paletteKey++] = kind.color;
}

Problem ReadBoardRow(const LevelEditorBase& catalogue, std::string_view line, BoardScan& scan) {
    const auto tokens = LevelData::SplitBoardRow(line);
    for (size_t c = 0; c < tokens.size(); ++c) {
        auto value = LevelData::ParseNumber(tokens[c]);
        if (!value) return "token " + Quoted(tokens[c]) + " is not a whole number";
        const int v = *value;
        if (v < 0 || static_cast<size_t>(v) >= catalogue.items.size())
            return "token " + std::to_string(v) + " is outside the catalogue (" + catalogue.IndexRange() +
                   ")";
        const long cell = static_cast<long>(c) + static_cast<long>(LevelData::maxCols) * scan.row;
        if (cell < 0 || cell >= LevelData::kMapCells)
            return "cell " + std::to_string(cell) + " (row " + std::to_string(scan.row) + ", column " +
                   std::to_string(c) + ") is outside the map of " + std::to_string(LevelData::kMapCells) +
                   " cells";
        if (v >= 1) {
            const ItemKind& kind = catalogue.items[static_cast<size_t>(v)];
            NotePalette(kind, scan);
            if (kind.itemType == ItemTypes::Cub) ++scan.cubs;
        }
        LevelData::map[static_cast<size_t>(cell)] = v;
    }
    ++scan.row;
    return std::nullopt;
}

void FillDefaultPalette(engine::Random& random) {
    if (!LevelData::colorsDict.empty()) return;
    LevelData::colorsDict = {{0, ItemColor::YELLOW}, {1, ItemColor::RED}};
    int wanted = LevelData::colors;
    if (wanted > kDefaultPaletteMax) {
        engine::Log::Warning("COLOR LIMIT " + std::to_string(wanted) + " asks for more colours than the " +
                             std::to_string(kDefaultPaletteMax) + " of the default palette; using " +
                             std::to_string(kDefaultPaletteMax));
        wanted = kDefaultPaletteMax;
    }
    for (int i = 0; i < wanted - 2; ++i) {
        ItemColor candidate = ItemColor::YELLOW;
        while (InPalette(candidate))
            candidate = kDefaultCandidates[static_cast<size_t>(random.Range(0, kDefaultCandidates.size()))];
        LevelData::colorsDict[i + 2] = candidate;
    }
}

int TotalFor(TargetType type, int cubs) {
    switch (type) {
    case TargetType::Top:
        return kTopTotal;
    case TargetType::Round:
        return kRoundTotal;
    case TargetType::RescuePets:
        return cubs;
    }
    return cubs;
}

// The line as a designer would recognise it: without its line end, other control characters visible.
std::string Display(std::string_view text) {
    if (text.ends_with('\r')) text.remove_suffix(1);
    return Visible(text);
}

} // namespace

bool LevelData::LoadLevel(engine::World& world, const Callback& callback) {
    int level = world.store().GetInt("OpenLevel", 0);
    if (level == 0) level = 1;
    currentLevel = level;
    if (!LoadDataFromLocal(world, level)) return false;
    if (callback) callback(maxRows, maxCols);
    return true;
}

bool LevelData::LoadLevel(engine::World& world, int level) {
    ClearError();
    auto text = world.assets().LoadText("Levels/" + std::to_string(level));
    if (!text) return MissingFile(level);
    return ProcesDataFromString(*text);
}

TargetType LevelData::GetTargetOnLevel(engine::World& world, int levelNumber) {
    LoadLevel(world, levelNumber);
    return GetTarget();
}

bool LevelData::LoadDataFromLocal(engine::World& world, int level) {
    ClearError();
    auto text = world.assets().LoadText("Levels/" + std::to_string(level));
    if (!text) return MissingFile(level);
    return ProcessGameDataFromString(world, *text);
}

bool LevelData::ProcesDataFromString(const std::string& mapText) {
    ClearError();
    colorsDict.clear();
    for (const auto& line : SplitLines(mapText)) {
        const Keyword* keyword = Classify(line.text);
        if (!keyword || keyword->key != Key::Mode) continue;
        if (auto problem = ApplyKeyword(*keyword, line.text)) return Fail(line.number, *problem, line.text);
    }
    return true;
}

bool LevelData::ProcessGameDataFromString(engine::World& world, const std::string& mapText) {
    ClearError();
    const LevelEditorBase* catalogue = LevelEditorBase::THIS;
    if (!catalogue) return Fail(0, "no item catalogue is loaded", "");
    map.fill(0);
    colorsDict.clear();
    BoardScan scan;
    for (const auto& line : SplitLines(mapText)) {
        const Keyword* keyword = Classify(line.text);
        Problem problem =
            keyword ? ApplyKeyword(*keyword, line.text) : ReadBoardRow(*catalogue, line.text, scan);
        if (problem) return Fail(line.number, *problem, line.text);
    }
    if (!targetManager) return Fail(0, "the level has no MODE line and no earlier level set a goal", "");
    FillDefaultPalette(world.random());
    targetManager->SetTotalTargetCount(TotalFor(targetManager->GetTarget(), scan.cubs));
    return true;
}

void LevelData::SetTarget(int targetType) {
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
    if (!targetManager || !targetManager->CheckTargetComplete()) return false;
    return starsProvider && starsProvider() > 0;
}

void LevelData::Reset() {
    map.fill(0);
    maxCols = maxRows = 0;
    limitAmount = 40.0f;
    colors = 0;
    star1 = star2 = star3 = 0;
    powerups.fill(0);
    colorsDict.clear();
    targetManager.reset();
    currentLevel = 0;
    starsProvider = nullptr;
    ClearError();
}

std::vector<LevelData::NumberedLine> LevelData::SplitLines(std::string_view text) {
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
    return Classify(line) == nullptr;
}

std::vector<std::string_view> LevelData::SplitBoardRow(std::string_view line) {
    std::vector<std::string_view> tokens;
    size_t start = 0;
    while (start < line.size()) {
        const auto end = std::min(line.find(' ', start), line.size());
        if (end > start) tokens.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return tokens;
}

std::optional<std::int32_t> LevelData::ParseNumber(std::string_view text) {
    std::string_view digits = Trim(text);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

bool LevelData::Fail(int line, const std::string& reason, std::string_view text) {
    lastParseError_ = ParseError{line, reason, Display(text)};
    lastError_ = line > 0
                     ? "Level line " + std::to_string(line) + " \"" + lastParseError_->text + "\": " + reason
                     : reason;
    engine::Log::Error(lastError_);
    return false;
}

bool LevelData::MissingFile(int level) {
    lastError_ = "Level file not found: Levels/" + std::to_string(level);
    engine::Log::Error(lastError_);
    return false;
}

void LevelData::ClearError() {
    lastError_.clear();
    lastParseError_.reset();
}
