#pragma once
// Enter (a gamepad's Y; Space or A too while no level is being played) presses the main button
// of the frontmost window, or of the screen itself when no window is open (the title screen's
// Play): the first of "Resume", "Play", "Ok", "Next", "Retry", "Buy", "Yes" that it shows and
// that can be pressed. One lives in every scene.

#include <string>

#include "platform/Behaviour.h"

namespace engine {
class GameObject;
class World;
} // namespace engine

class MainButtonKey : public engine::Behaviour {
public:
    /// The button Enter would press now; nullptr when there is none.
    static engine::GameObject* MainButton(engine::World& world);
    /// 0 for the most important main-button name, larger for the others; -1 for any other name.
    static int Rank(const std::string& name);

protected:
    void Update() override;
};
