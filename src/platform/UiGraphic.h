#pragma once
// Something a canvas draws: a colour, whether it catches the pointer, and the tint that buttons
// put on it for their hover and pressed states. Every graphic has a rectangle.

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class UiCanvas;
class UiRectTransform;

class UiGraphic : public Component {
public:
    Color color = Color::White();
    /// Catches pointer events (and hides what lies below it from them).
    bool raycastTarget = true;
    /// Multiplies the colour; set by a button for its current state.
    Color tint = Color::White();

    /// Colour the graphic is drawn with: colour × tint.
    Color DrawColor() const;
    UiRectTransform& rectTransform() const;
    UiCanvas* canvas() const;

protected:
    void OnAttached() override;
};

} // namespace engine
