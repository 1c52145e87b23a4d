/*
 * Translates the catalogue enumerations to and from their spelled names, and looks up the entry
 * that follows a destroyed bubble. One constant table per enumeration serves both directions:
 * ToString scans it by value and the FromString functions scan it by text, so the two spellings
 * cannot drift apart. GetNextBallAfterDestroy reads the shared LevelEditorBase::THIS, so a
 * catalogue must be loaded before it can find anything.
 */
#include "board/ItemKind.h"

#include <array>
#include <utility>

#include "board/LevelEditorBase.h"
#include "platform/Log.h"

namespace {

// N must match the number of rows. Too many rows do not compile, but a larger N leaves rows with a
// null name, which ValueOf cannot compare.
template <class Enum, size_t N> using NameTable = std::array<std::pair<Enum, const char*>, N>;

constexpr NameTable<ItemColor, 8> kColorNames{{{ItemColor::BLUE, "BLUE"},
                                               {ItemColor::GREEN, "GREEN"},
                                               {ItemColor::RED, "RED"},
                                               {ItemColor::VIOLET, "VIOLET"},
                                               {ItemColor::YELLOW, "YELLOW"},
                                               {ItemColor::ORANGE, "ORANGE"},
                                               {ItemColor::random, "random"},
                                               {ItemColor::Unbreakable, "Unbreakable"}}};

constexpr NameTable<ItemTypes, 5> kTypeNames{{{ItemTypes::Simple, "Simple"},
                                              {ItemTypes::Rotation, "Rotation"},
                                              {ItemTypes::Cub, "Cub"},
                                              {ItemTypes::Extra, "Extra"},
                                              {ItemTypes::Breakable, "Breakable"}}};

constexpr NameTable<Powerups, 5> kPowerupNames{{{Powerups::NONE, "NONE"},
                                                {Powerups::FIRE, "FIRE"},
                                                {Powerups::GROW, "GROW"},
                                                {Powerups::WATER, "WATER"},
                                                {Powerups::TRIPLE, "TRIPLE"}}};

constexpr NameTable<TargetType, 3> kTargetNames{
    {{TargetType::Top, "Top"}, {TargetType::Round, "Round"}, {TargetType::RescuePets, "RescuePets"}}};

constexpr NameTable<ApplyingPrefabTypes, 3> kApplyingNames{{{ApplyingPrefabTypes::Replace, "Replace"},
                                                            {ApplyingPrefabTypes::Apply, "Apply"},
                                                            {ApplyingPrefabTypes::Behind, "Behind"}}};

// Returns a string literal, so the pointer stays valid for the whole run and nobody frees it.
template <class Enum, size_t N> const char* NameOf(const NameTable<Enum, N>& table, Enum value) {
    for (const auto& [entry, name] : table)
        if (entry == value) return name;
    // Reached when a number outside the table was cast to the enumeration; "?" is in no table, so
    // it does not read back as a value.
    return "?";
}

template <class Enum, size_t N>
std::optional<Enum> ValueOf(const NameTable<Enum, N>& table, std::string_view text) {
    // The comparison is exact and case-sensitive: "BLUE" is found, "blue" gives nullopt.
    for (const auto& [entry, name] : table)
        if (text == name) return entry;
    return std::nullopt;
}

} // namespace

const char* ToString(ItemColor color) {
    return NameOf(kColorNames, color);
}
const char* ToString(ItemTypes type) {
    return NameOf(kTypeNames, type);
}
const char* ToString(Powerups powerup) {
    return NameOf(kPowerupNames, powerup);
}
const char* ToString(TargetType target) {
    return NameOf(kTargetNames, target);
}
const char* ToString(ApplyingPrefabTypes applying) {
    return NameOf(kApplyingNames, applying);
}

std::optional<ItemColor> ItemColorFromString(std::string_view name) {
    return ValueOf(kColorNames, name);
}
std::optional<ItemTypes> ItemTypesFromString(std::string_view name) {
    return ValueOf(kTypeNames, name);
}
std::optional<Powerups> PowerupsFromString(std::string_view name) {
    return ValueOf(kPowerupNames, name);
}
std::optional<ApplyingPrefabTypes> ApplyingPrefabTypesFromString(std::string_view name) {
    return ValueOf(kApplyingNames, name);
}

// The result points into the catalogue's own storage: the caller does not own it and must not use
// it after the catalogue's items change.
const ItemKind* ItemKind::GetNextBallAfterDestroy() const {
    const LevelEditorBase* base = LevelEditorBase::THIS;
    if (!base) {
        engine::Log::Error("GetNextBallAfterDestroy: no item catalogue is loaded");
        return nullptr;
    }
    const int index = appearBallAfterDestroyNum;
    // With 12 items the indices 0 to 11 pass. The field's default 0 passes too, so an entry that
    // never sets it yields the first item.
    if (index < 0 || static_cast<size_t>(index) >= base->items.size()) {
        engine::Log::Error("GetNextBallAfterDestroy: index " + std::to_string(index) +
                           " is outside the catalogue (" + base->IndexRange() + ")");
        return nullptr;
    }
    return &base->items[static_cast<size_t>(index)];
}
