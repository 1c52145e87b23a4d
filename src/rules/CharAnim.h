#pragma once
// The character beside the launcher: follows the game states and throws with every launch.
// It drives the parameters of its animation ("Idle" and the triggers "Lose", "Win", "Throw").

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "rules/GameState.h"

class CharAnim : public engine::Behaviour {
public:
    /// The animation parameters this figure drives.
    struct Parameters {
        bool Idle = false;
        std::vector<std::string> firedTriggers;
        void SetTrigger(const std::string& name) { firedTriggers.push_back(name); }
    };
    Parameters anim;

    void OnEnable() override;
    void OnDisable() override;

    void OnStatusChanged(GameState status);
    void Throw() { anim.SetTrigger("Throw"); }
    void Idle() {}

private:
    engine::Event<GameState>::Id statusSubscription_ = 0;
    engine::Event<>::Id threwSubscription_ = 0;
};
