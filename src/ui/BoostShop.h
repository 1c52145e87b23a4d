#pragma once
// The boost window: shows one boost with its picture, title, description and price, and buys it.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "ui/Boost.h"

namespace engine {
class GameObject;
class UiImage;
class UiText;
} // namespace engine

class BoostShop : public engine::Behaviour {
public:
    static constexpr size_t kBoostTypes = 4;

    std::array<std::shared_ptr<const engine::Sprite>, kBoostTypes> icons{};
    std::array<std::string, kBoostTypes> descriptionsIds{};
    /// Title of the three buyable boosts, then the title of the extra moves.
    std::array<std::string, 2> headersIds{};
    std::array<int, kBoostTypes> prices{};
    engine::Ref<engine::UiImage> icon;
    engine::Ref<engine::UiText> header, description, price;
    /// Parts shown only while the window offers extra moves (their "+N" badge).
    std::vector<engine::Ref<engine::GameObject>> extraMovesOnly;
    BoostType boostType = BoostType::ExtraSwitchBallsBoost;
    std::function<void(int)> buySuccess;
    bool boostIsSet = false;

    /// Fills the window for a boost and shows it; `callback` runs with the price once bought.
    void SetBoost(int type, std::function<void(int)> callback);
    /// The buy button: pays and applies the boost, or opens the not-enough-gems window.
    void BuyBoost();
    /// The price of the boost on offer.
    int Price() const;

private:
    engine::Routine SetText(engine::Ref<engine::UiText> field, std::string id);
};
