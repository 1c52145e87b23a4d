#pragma once
// The kinds of bubbles a level can hold: one catalogue entry and the enumerations it uses.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Sprite.h"

enum class ItemColor : std::int32_t {
    BLUE = 1,
    GREEN = 2,
    RED = 3,
    VIOLET = 4,
    YELLOW = 5,
    ORANGE = 6,
    random = 7,
    Unbreakable = 8,
};

enum class ItemTypes : std::int32_t { Simple = 0, Rotation = 1, Cub = 2, Extra = 3, Breakable = 4 };

enum class Powerups : std::int32_t { NONE = 0, FIRE = 1, GROW = 2, WATER = 3, TRIPLE = 4 };

/// The level goal ("MODE").
enum class TargetType : std::int32_t { Top = 0, Round = 1, RescuePets = 2 };

/// Kind of level limit.
enum class LIMIT : std::int32_t { MOVES = 0 };

/// How an entry's extra visual is attached.
enum class ApplyingPrefabTypes : std::int32_t { Replace = 0, Apply = 1, Behind = 2 };

/// Name of a colour as the log and the catalogue spell it ("BLUE", ..., "random").
const char* ToString(ItemColor color);
/// Name of an item type ("Simple", "Rotation", "Cub", "Extra", "Breakable").
const char* ToString(ItemTypes type);
/// Name of a power-up ("NONE", "FIRE", "GROW", "WATER", "TRIPLE").
const char* ToString(Powerups powerup);
/// Name of a goal kind ("Top", "Round", "RescuePets").
const char* ToString(TargetType target);
/// Name of an attachment rule ("Replace", "Apply", "Behind").
const char* ToString(ApplyingPrefabTypes applying);

/// The colour spelled exactly like ToString; nullopt for any other text.
std::optional<ItemColor> ItemColorFromString(std::string_view name);
/// The item type spelled exactly like ToString; nullopt for any other text.
std::optional<ItemTypes> ItemTypesFromString(std::string_view name);
/// The power-up spelled exactly like ToString; nullopt for any other text.
std::optional<Powerups> PowerupsFromString(std::string_view name);
/// The attachment rule spelled exactly like ToString; nullopt for any other text.
std::optional<ApplyingPrefabTypes> ApplyingPrefabTypesFromString(std::string_view name);

/// One catalogue entry.
struct ItemKind {
    ItemKind() = default;
    ItemKind(std::shared_ptr<const engine::Sprite> sprite_, ItemColor color_, ItemTypes itemType_)
        : sprite(std::move(sprite_)), color(color_), itemType(itemType_) {}

    /// The bubble's picture; spriteName names it even before (or without) the picture loaded.
    std::shared_ptr<const engine::Sprite> sprite;
    std::string spriteName;
    ItemColor color = ItemColor::BLUE;
    ItemTypes itemType = ItemTypes::Simple;
    Powerups powerUp = Powerups::NONE;
    /// Template name of the extra visual; empty when absent.
    std::string prefab;
    ApplyingPrefabTypes applyingPrefab = ApplyingPrefabTypes::Replace;
    /// Template name of the effect spawned on destruction; empty when absent.
    std::string onDestroyEffect;
    std::int32_t appearBallAfterDestroyNum = 0;

    /// The entry of LevelEditorBase::THIS at appearBallAfterDestroyNum; nullptr (logged as an
    /// error) when there is no catalogue or the index lies outside it.
    const ItemKind* GetNextBallAfterDestroy() const;
};
