#pragma once
// A rectangular clip: what lies below this element in the hierarchy is drawn, and catches the
// pointer, only inside this element's rectangle.

#include "platform/Component.h"

namespace engine {

class UiMask : public Component {
public:
    /// Draws this element's own graphic too (a hidden mask still clips).
    bool showMaskGraphic = true;
};

} // namespace engine
