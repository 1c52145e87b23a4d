#pragma once
// The bubble catalogue and the designer settings, one object reached through THIS.
// Its values are designer content read from the template asset "LevelEditorBase"
// (assets/LevelEditorBase.json).

#include <optional>
#include <string>
#include <vector>

#include "board/ItemKind.h"
#include "platform/Behaviour.h"

namespace engine {
class Assets;
}

class LevelEditorBase : public engine::Behaviour {
public:
    /// The single instance (the most recently created one).
    static LevelEditorBase* THIS;

    std::vector<ItemKind> items;
    bool showPopupScores = false;
    std::int32_t CostIfRefill = 12;
    std::int32_t FirstGems = 20;
    std::int32_t FailedCost = 0;
    std::int32_t ExtraFailedMoves = 5;

    LevelEditorBase();
    ~LevelEditorBase() override;

    /// For each catalogue entry in order, the name of its sprite ("" for an entry without one).
    std::vector<std::string> GetItemsName() const;

    /// Reads settings and items from catalogue JSON text; on error returns the message and
    /// leaves this object unchanged.
    std::optional<std::string> LoadFromJson(const std::string& text);
    /// Loads the sprites the entries name through the asset loader (missing ones stay empty).
    void ResolveSprites(const engine::Assets& assets);
};
