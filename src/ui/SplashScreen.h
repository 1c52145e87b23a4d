#pragma once
// The front door: the title screen, then the loading screen once the player presses play.

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
}

class SplashScreen : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> splashScreen;
    engine::Ref<engine::GameObject> loadingScreen;

    void Awake() override;
    /// The play button: the title gives way to the loading screen.
    void ButtonPlay();
};
