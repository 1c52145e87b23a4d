#pragma once
// A boost button: opens the boost window for its boost and applies the boost once it is bought.

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "rules/BoostType.h"

namespace engine {
class GameObject;
}

class Boost : public engine::Behaviour {
public:
    BoostType boostType = BoostType::ExtraSwitchBallsBoost;
    /// The mark shown while the bought boost is in force; optional.
    engine::Ref<engine::GameObject> check;

    void OnEnable() override;
    void OnDisable() override;

    /// The button press: opens the boost window for this button's boost.
    void OnClickBoost();
    /// Opens the boost window for `type` unless the moment is wrong for it.
    void SetBoost(BoostType type);
    /// Pays `price` gems.
    void BuyBoost(int price);
    /// Applies a bought boost.
    void SpendBoost(BoostType type);
    /// Shows the mark when this button's boost is in force.
    void CheckBoost();
    /// Hides the mark.
    void DisableCheck();

private:
    bool CheckShown() const;
    bool MayOpenInGame(BoostType type) const;
    void ListenForThrow();
    void StopListening();

    engine::Event<>::Id throwSubscription_ = 0;
};
