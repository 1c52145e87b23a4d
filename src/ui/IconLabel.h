#pragma once
// Keeps an icon and its label side by side as one group centred on a point, whatever the
// label says: laid out at once, and again whenever the label's text changes (counters, prices,
// a translation).

#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace engine {
class UiImage;
class UiText;
} // namespace engine

class IconLabel : public engine::Behaviour {
public:
    engine::Ref<engine::UiImage> icon;
    /// Its box keeps its width; the text starts at the box's left edge.
    engine::Ref<engine::UiText> label;
    /// Between the icon and the text.
    float gap = 12;
    /// Where the middle of the group lies, in the parent's units.
    float centreX = 0;

    /// Places both for the label's text as it is now.
    void Layout();
    void LateUpdate() override;

private:
    std::string laidOut_;
};
