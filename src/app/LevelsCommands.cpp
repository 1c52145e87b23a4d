/*
 * Reads level files through LevelData and reports on them, either checking a whole folder or
 * printing a single level. The parsed level lives in LevelData's static state, one level at a
 * time, so the helpers that print it take no level object and must run before the next parse or
 * Reset. Both commands build a headless world, add a catalogue component to it and load the
 * catalogue before any level is read. Results go to the given stream and come back as 0 or 1,
 * which the command-line callbacks store in the caller's exit code.
 */
#include "app/LevelsCommands.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>

#include "app/CommandLineChecks.h"
#include "app/LevelsReport.h"
#include "board/LevelData.h"
#include "board/LevelEditorBase.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "rules/TargetManager.h"

namespace fs = std::filesystem;

namespace {

// Gives nullopt only when the file cannot be opened; an empty file gives an empty string. Binary
// mode keeps line endings as they are in the file.
std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

engine::WorldConfig Headless(std::vector<fs::path> roots) {
    engine::WorldConfig config;
    config.headless = true;
    config.assetRoots = std::move(roots);
    return config;
}

// A catalogue given by the user is returned without looking for it, and so is the fallback: a
// missing file shows up when Check tries to read it. Only the neighbour of the level folder is
// tested here, because its absence selects the fallback.
fs::path CatalogueFor(const fs::path& dir, const fs::path& given) {
    if (!given.empty()) return given;
    fs::path nextToLevels = dir.lexically_normal();
    // A trailing slash leaves an empty file name, so "a/Levels/" first becomes "a/Levels". Without
    // this step the next parent_path would only strip the slash and the search would happen inside
    // the level folder.
    if (nextToLevels.filename().empty()) nextToLevels = nextToLevels.parent_path();
    nextToLevels = nextToLevels.parent_path() / (std::string(LevelEditorBase::kAssetName) + ".json");
    if (fs::is_regular_file(nextToLevels)) return nextToLevels;
    return engine::Assets::DefaultRoots().front() / (std::string(LevelEditorBase::kAssetName) + ".json");
}

// Last component of the folder, used as the prefix of report lines: both "assets/Levels" and
// "assets/Levels/" give "Levels".
std::string FolderLabel(const fs::path& dir) {
    fs::path normal = dir.lexically_normal();
    if (normal.filename().empty()) normal = normal.parent_path();
    return normal.filename().string();
}

// The level number a file name stands for: "7.txt" is level 7; "07.txt" or "seven.txt" no level.
std::optional<int> LevelNumberOf(const fs::path& file) {
    const std::string stem = file.stem().string();
    // Signs, spaces and leading zeros are turned away before ParseNumber sees the text, so a level
    // has a single spelling. "0" fails too, as it starts with a zero.
    if (stem.empty() || stem.front() == '0' ||
        !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return LevelData::ParseNumber(stem);
}

// Level files in level order: numbered names by number, the rest by name after them.
std::vector<fs::path> LevelFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
    // Comparing numbers puts 2.txt before 10.txt, which a comparison of names would not. Names
    // without a number share INT32_MAX, so they sort last and the file name decides among them.
    auto key = [](const fs::path& p) {
        return std::make_pair(LevelNumberOf(p).value_or(INT32_MAX), p.filename());
    };
    std::sort(files.begin(), files.end(),
              [&](const fs::path& a, const fs::path& b) { return key(a) < key(b); });
    return files;
}

// Describes whatever level LevelData holds now, so it is meaningful only straight after a
// successful parse.
std::string Summary() {
    std::ostringstream s;
    s << ToString(LevelData::GetTarget()) << ", " << LevelData::maxCols << "x" << LevelData::maxRows << ", "
      << LevelData::LimitAmount() << " moves, " << LevelData::colorsDict.size() << " colours, target "
      << LevelData::GetTotalTargetCount();
    return s.str();
}

// Writes "label:12: reason" when the problem has a line number and "label: reason" when the number
// is 0 or less. kind is put before the reason, and is empty for plain errors.
void Report(const std::string& label, const char* kind, const LevelData::ParseError& problem,
            std::ostream& out) {
    out << label << (problem.line > 0 ? ":" + std::to_string(problem.line) : std::string()) << ": " << kind
        << problem.reason << "\n";
}

// Reads a file as the game does; returns true when the game would play it.
bool CheckFile(engine::World& world, const fs::path& file, const std::string& label, std::ostream& out) {
    // The name is tested before the content: a well-formed level under a name the game would not
    // look up still counts as failed.
    if (!LevelNumberOf(file)) {
        out << label << ": not a level file name: the game reads levels as <number>.txt, numbered from 1\n";
        return false;
    }
    auto text = ReadFile(file);
    if (!text) {
        out << label << ": cannot be read\n";
        return false;
    }
    bool parsed = false;
    {
        engine::LogCapture capture; // the reader's lines are reported below
        parsed = LevelData::ProcessGameDataFromString(world, *text, label);
    }
    // Warnings are printed but do not decide the outcome; a file can have some and still get its
    // OK line. Both lists belong to the latest parse, so they are read before the next file is
    // processed.
    for (const auto& warning : LevelData::lastWarnings())
        Report(label, "warning: ", warning, out);
    for (const auto& problem : LevelData::lastProblems())
        Report(label, "", problem, out);
    if (parsed) out << label << ": OK (" << Summary() << ")\n";
    return parsed;
}

// Levels open one after the other, so a missing number cuts off every level after it.
int ReportGaps(const std::vector<fs::path>& files, const std::string& folder, std::ostream& out) {
    std::vector<int> numbers;
    for (const auto& file : files)
        if (auto number = LevelNumberOf(file)) numbers.push_back(*number);
    int gaps = 0;
    int expected = 1;
    for (int number : numbers) {
        for (; expected < number; ++expected, ++gaps)
            out << folder << "/" << expected << ".txt: missing: the levels after " << expected - 1
                << " can never be reached\n";
        expected = number + 1;
    }
    return gaps;
}

// One character per kind of bubble, for the text board.
char CodeOf(const ItemKind& kind) {
    static const std::map<ItemColor, char> plain{{ItemColor::BLUE, 'B'},   {ItemColor::GREEN, 'G'},
                                                 {ItemColor::RED, 'R'},    {ItemColor::VIOLET, 'V'},
                                                 {ItemColor::YELLOW, 'Y'}, {ItemColor::ORANGE, 'O'},
                                                 {ItemColor::random, '?'}, {ItemColor::Unbreakable, 'X'}};
    static const std::map<Powerups, char> power{{Powerups::NONE, 'E'},
                                                {Powerups::FIRE, 'F'},
                                                {Powerups::GROW, 'P'},
                                                {Powerups::WATER, 'W'},
                                                {Powerups::TRIPLE, 'T'}};
    switch (kind.itemType) {
    case ItemTypes::Simple:
        return plain.at(kind.color);
    case ItemTypes::Cub:
        // Coloured cubs take the lower-case letter of the plain bubble: 'B' - 'A' + 'a' is 'b'.
        // The random colour is handled first because its '?' is no letter to convert.
        return kind.color == ItemColor::random        ? '*'
               : kind.color == ItemColor::Unbreakable ? 'x'
                                                      : static_cast<char>(plain.at(kind.color) - 'A' + 'a');
    case ItemTypes::Extra:
        return power.at(kind.powerUp);
    case ItemTypes::Breakable:
        return '#';
    case ItemTypes::Rotation:
        return '+';
    }
    return '!';
}

// Legend text for a kind. It names the same properties CodeOf chooses the character by, so kinds
// that share a character from the tables also share this text.
std::string Describe(const ItemKind& kind) {
    switch (kind.itemType) {
    case ItemTypes::Extra:
        return std::string("Extra ") + ToString(kind.powerUp);
    case ItemTypes::Breakable:
    case ItemTypes::Rotation:
        return ToString(kind.itemType);
    default:
        return std::string(ToString(kind.itemType)) + " " + ToString(kind.color);
    }
}

void PrintParameters(int level, std::ostream& out) {
    out << "Level " << level << "\n"
        << "goal: " << ToString(LevelData::GetTarget()) << "\n"
        << "size: " << LevelData::maxCols << " columns x " << LevelData::maxRows << " rows\n"
        << "moves: " << LevelData::LimitAmount() << "\n"
        << "colour limit: " << LevelData::colors << "\n"
        << "stars: " << LevelData::star1 << " / " << LevelData::star2 << " / " << LevelData::star3 << "\n";
    // The order matters: lamps[i] is the name printed for LevelData::powerups[i].
    const Powerups lamps[] = {Powerups::FIRE, Powerups::GROW, Powerups::WATER, Powerups::TRIPLE};
    out << "lamps:";
    for (size_t i = 0; i < std::size(lamps); ++i)
        out << (i ? ", " : " ") << ToString(lamps[i]) << (LevelData::powerups[i] ? " on" : " off");
    out << "\ntotal target: " << LevelData::GetTotalTargetCount() << "\npalette:";
    for (const auto& [key, color] : LevelData::colorsDict)
        out << (key ? ", " : " ") << ToString(color);
    out << "\n";
}

// Draws the board as text and collects the legend on the way, so only kinds that occur on this
// board are listed. Needs the catalogue the level was read with, since positive map values are
// indices into its items.
void PrintBoard(const LevelEditorBase& catalogue, std::ostream& out) {
    // The map is one flat array, with cell c + stride * r for column c of row r. The fallback
    // width keeps the divisions below from dividing by zero when the level has no columns.
    const int stride = LevelData::maxCols > 0 ? LevelData::maxCols : LevelData::kColumns;
    const int mapRows = LevelData::kMapCells / stride;
    int rows = std::min(LevelData::maxRows, mapRows);
    // Bubbles below the declared height are shown as well: with a stride of 10, a filled cell 47
    // lies in row 4 and raises rows to at least 5.
    for (int cell = 0; cell < LevelData::kMapCells; ++cell)
        if (LevelData::map[static_cast<size_t>(cell)] != 0) rows = std::max(rows, cell / stride + 1);
    std::map<char, std::pair<std::string, std::vector<int>>> legend;
    out << "board:\n";
    for (int r = 0; r < rows; ++r) {
        std::ostringstream line;
        // Row numbers are padded to two places and odd rows are shifted by one character, half the
        // two-character step between cells, to show the staggered rows.
        line << (r < 10 ? " " : "") << r << "  " << (r % 2 ? " " : "");
        // The second condition ends the last row early when the map size is not a multiple of the
        // stride.
        for (int c = 0; c < stride && c + stride * r < LevelData::kMapCells; ++c) {
            const int v = LevelData::map[static_cast<size_t>(c + stride * r)];
            char code = '.';
            if (v > 0) {
                const ItemKind& kind = catalogue.items[static_cast<size_t>(v)];
                code = CodeOf(kind);
                // Different catalogue entries can share a character, so one legend line gathers
                // the indices of all those seen, each once.
                auto& [text, indices] = legend[code];
                if (text.empty()) text = Describe(kind);
                if (std::find(indices.begin(), indices.end(), v) == indices.end()) indices.push_back(v);
            }
            line << (c ? " " : "") << code;
        }
        out << line.str() << "\n";
    }
    out << "legend:\n  . empty\n";
    for (auto& [code, entry] : legend) {
        auto& [text, indices] = entry;
        std::sort(indices.begin(), indices.end());
        out << "  " << code << " " << text << " (";
        for (size_t i = 0; i < indices.size(); ++i)
            out << (i ? ", " : "") << indices[i] << " "
                << catalogue.items[static_cast<size_t>(indices[i])].spriteName;
        out << ")\n";
    }
}

// Filled by the parser. dir starts with the default folder, which the help text also shows; an
// empty catalogue leaves the choice to CatalogueFor.
struct CheckOptions {
    std::string dir = LevelsCommands::DefaultLevelDir().string();
    std::string catalogue;
};

struct ShowOptions {
    int level = 1;
    std::vector<std::string> roots;
};

} // namespace

fs::path LevelsCommands::DefaultLevelDir() {
    return engine::Assets::DefaultRoots().front() / "Levels";
}

// Problems with the catalogue or the folder end the check at once, while a bad level file is only
// counted, so one run reports on every file.
int LevelsCommands::Check(const fs::path& dir, const fs::path& catalogueFile, std::ostream& out) {
    engine::World world(Headless({}));
    auto& catalogue = world.CreateGameObject("LevelEditorBase").AddComponent<LevelEditorBase>();
    const fs::path catalogueAt = CatalogueFor(dir, catalogueFile);
    auto text = ReadFile(catalogueAt);
    if (!text) {
        out << catalogueAt.string() << ": cannot be read\n";
        return 1;
    }
    // LoadFromJson returns the error text, so an empty optional means the catalogue was loaded.
    if (auto error = catalogue.LoadFromJson(*text)) {
        out << catalogueAt.string() << ": " << *error << "\n";
        return 1;
    }
    std::error_code ec;
    // The overload with an error code returns false for a path that cannot be examined, instead of
    // throwing.
    if (!fs::is_directory(dir, ec)) {
        out << dir.string() << ": not a folder\n";
        return 1;
    }
    const auto files = LevelFiles(dir);
    if (files.empty()) {
        out << dir.string() << ": no level files (*.txt)\n";
        return 1;
    }
    const std::string folder = LevelData::Printable(FolderLabel(dir));
    int failed = 0;
    for (const auto& file : files)
        if (!CheckFile(world, file, folder + "/" + LevelData::Printable(file.filename().string()), out))
            ++failed;
    const int gaps = ReportGaps(files, folder, out);
    LevelData::Reset();
    out << files.size() - failed << " of " << files.size() << " level files OK\n";
    // A gap in the numbering fails the check even when each file present is OK.
    return failed || gaps ? 1 : 0;
}

int LevelsCommands::Show(int level, const std::vector<fs::path>& assetRoots, std::ostream& out) {
    engine::World world(Headless(assetRoots));
    auto& catalogue = world.CreateGameObject("LevelEditorBase").AddComponent<LevelEditorBase>();
    engine::LogCapture capture;
    // The level is read only once the catalogue has loaded, as && stops at the first failure.
    const bool loaded = catalogue.LoadCatalogue(world.assets()) && LevelData::LoadDataFromLocal(world, level);
    // Captured warnings and errors are repeated on out before the board, also when loading
    // succeeded; lower levels are dropped.
    for (const auto& line : capture.Lines())
        if (line.level >= engine::LogLevel::Warning) out << line.text << "\n";
    if (loaded) {
        PrintParameters(level, out);
        PrintBoard(catalogue, out);
    }
    LevelData::Reset();
    return loaded ? 0 : 1;
}

void LevelsCommands::Add(CLI::App& app, int& exitCode, std::ostream& out) {
    CLI::App* levels = app.add_subcommand("levels", "Level designer tools");
    levels->require_subcommand(1);

    // The parser writes into these options after Add has returned, so the callback shares
    // ownership to keep them alive.
    auto check = std::make_shared<CheckOptions>();
    CLI::App* checkCommand = levels->add_subcommand("check", "Parse every level file against the catalogue");
    checkCommand->add_option("DIR", check->dir, "Folder of level files")
        ->capture_default_str()
        ->type_name("");
    checkCommand->add_option("--catalogue", check->catalogue, "Catalogue file (default: next to the folder)")
        ->type_name("FILE");
    checkCommand->callback([check, &exitCode, &out] { exitCode = Check(check->dir, check->catalogue, out); });

    auto show = std::make_shared<ShowOptions>();
    CLI::App* showCommand = levels->add_subcommand("show", "Print the parameters and the board of a level");
    showCommand->add_option("level", show->level, "Level number")
        ->type_name("N")
        ->required()
        ->check(CommandLineChecks::Whole(1, CommandLineChecks::kMaxLevel));
    showCommand->add_option("--assets", show->roots, "Asset root (default: the game's asset roots)")
        ->type_name("DIR");
    showCommand->callback([show, &exitCode, &out] {
        std::vector<fs::path> roots(show->roots.begin(), show->roots.end());
        // With no --assets given, the level and the catalogue come from the default roots; naming
        // one replaces the defaults rather than adding to them.
        if (roots.empty()) roots = engine::Assets::DefaultRoots();
        exitCode = Show(show->level, roots, out);
    });

    LevelsReport::Add(*levels, exitCode, out);
}
