#pragma once
// The reset-progress question, reached from the settings window: wipes the whole profile and
// starts a fresh one that keeps only the player's music and sound choice.

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
class World;
} // namespace engine

class Reset : public engine::Behaviour {
public:
    /// The window asking whether to reset all progress.
    engine::Ref<engine::GameObject> windowWithQuestion;
    /// The settings window the question was opened from.
    engine::Ref<engine::GameObject> winSettings;

    /// Opens the question in place of the settings window.
    void ShowWindow();
    /// Shows the settings window again.
    void HideWindow();
    /// Wipes the profile, keeping music and sound, and returns to the settings window.
    void ResetPlayerData();
    void HideWindowAferReset();

    /// A fresh profile: the first gems, the launched mark, the given music and sound settings; no
    /// boosts for the next level, and the map back at its start.
    static void SetDefaultValues(engine::World& world, float music, int sound);
};
