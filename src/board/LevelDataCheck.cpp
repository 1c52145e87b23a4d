#include "board/LevelDataCheck.h"

#include <algorithm>
#include <string>

#include "board/LevelEditorBase.h"
#include "rules/TargetManager.h"

namespace {

using Problems = std::vector<LevelData::ParseError>;

void Add(Problems& problems, int line, std::string reason) {
    problems.push_back({line, std::move(reason), ""});
}

// The lines a level cannot do without: a level never borrows them from the one before.
Problems MissingLines(const LevelDataCheck::Scan& scan) {
    Problems problems;
    const std::pair<int, const char*> required[] = {{scan.modeLine, "MODE"},
                                                    {scan.sizeLine, "SIZE"},
                                                    {scan.limitLine, "LIMIT"},
                                                    {scan.starsLine, "STARS"}};
    for (const auto& [line, word] : required)
        if (!line) Add(problems, 0, std::string("the level has no ") + word + " line");
    return problems;
}

void CheckRoom(const LevelDataCheck::Scan& scan, Problems& problems) {
    // Shots settle only in rows SIZE counts, so the field needs rows below the board to play in.
    const int needed = scan.boardRows + LevelData::kPlayRows;
    if (LevelData::maxRows < needed)
        Add(problems, scan.sizeLine,
            "SIZE gives " + std::to_string(LevelData::maxRows) + " rows: with a board of " +
                std::to_string(scan.boardRows) + (scan.boardRows == 1 ? " row" : " rows") +
                ", shots have no room below it; give at least " + std::to_string(needed));
}

// A goal the board reaches before the first shot, or can never reach, is no level.
void CheckGoal(const LevelDataCheck::Scan& scan, Problems& problems) {
    switch (LevelData::GetTarget()) {
    case TargetType::RescuePets:
        if (scan.cubs == 0) Add(problems, 0, "a RescuePets level needs at least one cub");
        break;
    case TargetType::Round:
        if (scan.boardRows == 0)
            Add(problems, 0, "a Round level needs board rows around its centre");
        else if (scan.centres == 0)
            Add(problems, 0, "a Round level needs a centre bubble (a Rotation entry of the catalogue)");
        else if (scan.bubbles == 0)
            Add(problems, 0, "a Round level needs bubbles around its centre");
        break;
    case TargetType::Top: {
        // Every empty top-row cell counts at once; a top-row bubble counts when it is cleared.
        const int empty = LevelData::kColumns - scan.topRowBubbles;
        const int total = LevelData::kTopTotal;
        if (empty >= total)
            Add(problems, 0,
                "a Top level with " + std::to_string(empty) +
                    " empty top-row cells is won before the first shot (" + std::to_string(total) +
                    " win it)");
        else if (empty + scan.topRowClearable < total)
            Add(problems, 0,
                "a Top level needs " + std::to_string(total) +
                    " top-row cells that are empty or can be cleared; this one has " +
                    std::to_string(empty + scan.topRowClearable));
        break;
    }
    }
}

// The colours the palette can hold once the board is built.
std::vector<ItemColor> PossiblePalette() {
    std::vector<ItemColor> colors;
    for (const auto& [key, color] : LevelData::colorsDict)
        colors.push_back(color);
    if (!colors.empty()) return colors;
    // The default palette: two fixed colours, the rest drawn from three candidates.
    colors = {ItemColor::YELLOW, ItemColor::RED};
    if (LevelData::colors > 2)
        colors.insert(colors.end(), {ItemColor::BLUE, ItemColor::GREEN, ItemColor::VIOLET});
    return colors;
}

bool HasPlainBubble(const LevelEditorBase& catalogue, ItemColor color) {
    // Entry 0 stands for an empty cell and is never placed.
    return std::any_of(catalogue.items.begin() + 1, catalogue.items.end(), [color](const ItemKind& kind) {
        return kind.itemType == ItemTypes::Simple && kind.color == color;
    });
}

// The launcher loads, and random cells become, plain bubbles of the palette's colours.
void CheckShootable(const LevelEditorBase& catalogue, Problems& problems) {
    for (ItemColor color : PossiblePalette())
        if (!HasPlainBubble(catalogue, color))
            Add(problems, 0,
                std::string("the palette holds ") + ToString(color) +
                    ", but the catalogue has no Simple entry of that colour to shoot");
}

} // namespace

std::vector<LevelData::ParseError> LevelDataCheck::Problems(const Scan& scan,
                                                            const LevelEditorBase& catalogue) {
    ::Problems problems = MissingLines(scan);
    if (!problems.empty()) return problems;
    CheckRoom(scan, problems);
    CheckGoal(scan, problems);
    CheckShootable(catalogue, problems);
    return problems;
}
