/*
 * Measures the widest line of the label and places icon, gap and text as one centred group.
 * LateUpdate compares the text with the one last laid out, so changing the widths, gap or centre
 * alone needs a call to Layout.
 */
#include "ui/IconLabel.h"

#include <algorithm>

#include "platform/UiImage.h"
#include "platform/UiRectTransform.h"
#include "platform/UiText.h"

namespace {

// Integer division drops the column and keeps the row: 5 / 3 * 3 gives 3.
engine::TextAnchor LeftOfRow(engine::TextAnchor anchor) {
    return static_cast<engine::TextAnchor>(static_cast<int>(anchor) / 3 * 3);
}

} // namespace

void IconLabel::Layout() {
    if (!icon || !label) return;
    label->alignment = LeftOfRow(label->alignment);
    float textWidth = 0;
    for (const auto& line : label->ComputeLayout().lines)
        textWidth = std::max(textWidth, line.width);
    engine::UiRectTransform& iconRect = icon->rectTransform();
    engine::UiRectTransform& box = label->rectTransform();
    const float iconWidth = iconRect.sizeDelta().x;
    // With centre 0, icon 40, gap 12 and text 100, the group is 152 wide: the icon's middle lands
    // at -56 and the text starts at -24.
    const float iconX = centreX - (iconWidth + gap + textWidth) / 2 + iconWidth / 2;
    iconRect.setAnchoredPosition({iconX, iconRect.anchoredPosition().y});
    box.setAnchoredPosition({iconX + iconWidth / 2 + gap + box.sizeDelta().x / 2, box.anchoredPosition().y});
    laidOut_ = label->text;
}

void IconLabel::LateUpdate() {
    if (label && label->text != laidOut_) Layout();
}
