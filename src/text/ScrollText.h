#pragma once
// Makes the label on its first child scroll endlessly when its text does not fit the panel:
// sideways for a one-line label that overflows horizontally, upwards for a wrapped label that
// overflows vertically. The text is shown twice in a row so the loop has no visible jump.

#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/UiRectTransform.h"
#include "platform/UiScrollRect.h"
#include "platform/UiText.h"

namespace QuillonGames {

class ScrollText : public engine::Behaviour {
public:
    /// Scrolling speed in canvas units per second.
    float speed = 10;

    /// Recorded from the scene when the object starts.
    engine::Ref<engine::UiText> text;
    engine::Ref<engine::UiRectTransform> rect;
    int fontSize = 0;
    engine::HorizontalWrapMode horizontalWrap = engine::HorizontalWrapMode::Wrap;
    engine::VerticalWrapMode verticalWrap = engine::VerticalWrapMode::Truncate;
    engine::TextAnchor textAnchor = engine::TextAnchor::UpperLeft;
    engine::Vector2 panelSize;
    engine::Ref<engine::UiScrollRect> scrollRect;

    /// Which way the text scrolls after the last Rebuild.
    bool horizontal = false;
    bool vertical = false;

    void Start() override;

    /// Lays the label out again for its current text and starts scrolling when it does not fit.
    void Rebuild();

private:
    /// Takes the label, its settings and the panel size; adds the scroll view and the clip.
    void Record();
    void RestoreLabel();
    /// The label's text without the copy the last Rebuild appended.
    std::string OriginalText() const;
    /// Doubles a text that is clearly too wide and scrolls it sideways; false when it fits.
    bool TryScrollHorizontally();
    /// Doubles a text that is clearly too tall and scrolls it upwards; false when it fits.
    bool TryScrollVertically();
    void SetRectSize(engine::Vector2 size);
    engine::Routine ScrollHorizontally();
    engine::Routine ScrollVertically();

    bool recorded_ = false;
    std::string original_;
    std::string doubled_;
    engine::RoutineHandle scrolling_;
};

} // namespace QuillonGames
