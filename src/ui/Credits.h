#pragma once
// The credits window: opened from the settings window in its place, it shows the credits text in
// a box that scrolls it endlessly. Closing it shows the settings window again (the window
// manager does that for the window named "Credits").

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

private:
    engine::Routine FillText();
    engine::Routine RebuildNextFrame();
};
