#pragma once
// Closes its window when the back key is pressed (Escape on the desktop). One press closes one
// window: the one drawn in front of every other window that answers the back key.

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
class World;
} // namespace engine
class AnimationManager;

class BackButton : public engine::Behaviour {
public:
    /// The manager of the window this belongs to.
    engine::Ref<AnimationManager> manager;

    void Update() override;

    /// The frontmost shown window that answers the back key (one with a back button, or the help
    /// window); nullptr when none is shown.
    static engine::GameObject* FrontmostWindow(engine::World& world);
    /// True, once per press, when `window` is that frontmost window.
    static bool ClaimPress(engine::GameObject& window);
    /// Keeps the same press from also opening the quit question or pausing the level.
    static void HoldOtherBackKeyUsers();

private:
    /// The level-start window stays while a boost window is open over it.
    static bool BoostWindowOverLevelStart();
};
