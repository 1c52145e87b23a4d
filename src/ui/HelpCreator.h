#pragma once
// The help button of a window: creates the help window from its template and hides the window
// it was pressed on.

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
}

class HelpCreator : public engine::Behaviour {
public:
    /// Template of the help window.
    static constexpr const char* kTemplate = "GUI/Help";

    /// Where the help window is created.
    engine::Ref<engine::GameObject> targetCanvasForHelp;
    /// The window that opens help.
    engine::Ref<engine::GameObject> root;

    /// Opens help; returns the new window, nullptr when it could not be made.
    engine::GameObject* CreateHelp();
};
