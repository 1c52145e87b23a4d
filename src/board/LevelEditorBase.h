#pragma once
// The bubble catalogue and the designer settings, one object reached through THIS.
// Its values are designer content read from the template asset "LevelEditorBase"
// (assets/LevelEditorBase.json): an object with the settings below and "items", the ordered
// list of entries. An entry names its sprite, color, itemType, powerUp, prefab, applyingPrefab,
// onDestroyEffect and appearBallAfterDestroyNum; every field may be left out (the ItemKind
// default is used), and keys starting with "_" are comments.

#include <optional>
#include <string>
#include <vector>

#include "board/ItemKind.h"
#include "platform/Behaviour.h"

namespace engine {
class Assets;
class World;
} // namespace engine

class LevelEditorBase : public engine::Behaviour {
public:
    /// The single instance (the most recently created one).
    static LevelEditorBase* THIS;

    /// Asset name of the catalogue (read from "LevelEditorBase.json" under an asset root).
    static constexpr const char* kAssetName = "LevelEditorBase";
    /// Folder of the sprites the entries name.
    static constexpr const char* kSpriteFolder = "Sprites/";

    std::vector<ItemKind> items;
    bool showPopupScores = false;
    std::int32_t CostIfRefill = 12;
    std::int32_t FirstGems = 20;
    std::int32_t FailedCost = 0;
    std::int32_t ExtraFailedMoves = 5;

    LevelEditorBase();
    ~LevelEditorBase() override;
    /// A destroyed catalogue is no longer THIS.
    void OnDestroy() override;

    /// Registers the template "LevelEditorBase": an object with this behaviour whose catalogue is
    /// read from the world's assets (and its sprites resolved) when it is built.
    static void RegisterTemplate(engine::World& world);

    /// For each catalogue entry in order, the name of its sprite ("" for an entry without one).
    std::vector<std::string> GetItemsName() const;
    /// The valid catalogue indices as text, "0..N-1" ("empty" for an empty catalogue).
    std::string IndexRange() const;

    /// Reads settings and items from catalogue JSON text; on error returns the message and
    /// leaves this object unchanged.
    std::optional<std::string> LoadFromJson(const std::string& text);
    /// Reads the catalogue asset (kAssetName + ".json") through the asset loader; false, with
    /// the reason logged as an error, when it is missing or broken (this object stays as it was).
    bool LoadCatalogue(const engine::Assets& assets);
    /// Loads the sprites the entries name through the asset loader (missing ones stay empty).
    void ResolveSprites(const engine::Assets& assets);
};
