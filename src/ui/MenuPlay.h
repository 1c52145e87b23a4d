#pragma once
// The level-start window: shows the stars already earned on the chosen level; closing it
// returns the game to the map.

#include <array>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/UiText.h"

class MenuPlay : public engine::Behaviour {
public:
    /// The window's three stars, in order.
    std::array<engine::Ref<engine::GameObject>, 3> stars;
    /// The window's heading, "Level N" for the chosen level; optional.
    engine::Ref<engine::UiText> title;

    /// Shows the first s stars, s being the stored stars of the chosen level.
    void ShowStars();
    /// The window finished opening: the stars are shown again.
    void OnAnimationFinished() { ShowStars(); }

    void OnEnable() override;
    void OnDisable() override;
};
