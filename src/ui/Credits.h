#pragma once
// The credits window: opened from the settings window, it shows the credits text in a box that
// scrolls it endlessly; closing it shows the settings window again.

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
class UiText;
} // namespace engine
namespace QuillonGames {
class ScrollText;
}

class Credits : public engine::Behaviour {
public:
    static constexpr const char* kTextId = "TID_CREDITS_TEXT";

    engine::Ref<QuillonGames::ScrollText> creditsScTxt;
    engine::Ref<engine::UiText> creditsText;
    engine::Ref<engine::GameObject> creditsWindow;
    engine::Ref<engine::GameObject> settingsWindow;

    void ShowCredits();
    void HideCredits();

private:
    engine::Routine FillText();
    engine::Routine RebuildNextFrame();
};
