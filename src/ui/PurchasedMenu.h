#pragma once
// The boost-bought confirmation: shows the picture and the line of the boost just bought.

#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "rules/BoostType.h"

namespace engine {
class UiImage;
class UiText;
} // namespace engine

class PurchasedMenu : public engine::Behaviour {
public:
    /// Boost pictures: the rainbow bubble, the aiming guide, the extra slot.
    std::vector<std::shared_ptr<const engine::Sprite>> sprites;
    engine::Ref<engine::UiImage> icon;
    engine::Ref<engine::UiText> text;
    /// Text ids, one per picture.
    std::vector<std::string> ids;

    /// Shows the boost `bType`.
    void SetIconSprite(BoostType bType);
    /// The entry of `sprites` and `ids` that shows `bType`.
    static size_t EntryOf(BoostType bType);

private:
    engine::Routine SetText(std::string id);
};
