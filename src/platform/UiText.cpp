/*
 * Breaks a label's text into lines and places them in its rectangle, with every measurement taken
 * from the shared TextMeasure. ComputeLayout first settles the font size, then breaks the text at
 * that size, drops lines that don't fit and aligns the rest. CachedLayout keeps the last result
 * together with the inputs it came from, and computes again when one of them differs.
 */
#include "platform/UiText.h"

#include <algorithm>

#include "platform/TextMeasure.h"
#include "platform/UiRectTransform.h"

namespace engine {

namespace {
// The enumerators run row by row, three to a row: MiddleRight is 5, so column 2 and row 1.
int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}
} // namespace

float UiText::LineHeight(int size) const {
    return TextMeasure::Shared().LineHeight(size) * lineSpacing;
}

std::vector<std::string> UiText::BreakAt(int size) const {
    // Zero width means no wrapping (also for a rectangle without width).
    float width =
        horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(0.0f, rectTransform().size().x) : 0;
    return TextMeasure::Shared().BreakLines(text, size, width);
}

float UiText::preferredWidth() const {
    float widest = 0;
    for (const std::string& line : TextMeasure::Shared().BreakLines(text, fontSize, 0))
        widest = std::max(widest, TextMeasure::Shared().Width(line, fontSize));
    return widest;
}

float UiText::preferredHeight() const {
    if (text.empty()) return 0;
    return static_cast<float>(BreakAt(fontSize).size()) * LineHeight(fontSize);
}

bool UiText::Fits(int size) const {
    Vector2 box = rectTransform().size();
    // The text is broken anew for each size tried, since a smaller font may need fewer lines. The
    // 0.01 added to the box below keeps a rounding error from rejecting an exact fit.
    auto lines = BreakAt(size);
    if (verticalOverflow == VerticalWrapMode::Truncate &&
        static_cast<float>(lines.size()) * LineHeight(size) > box.y + 0.01f)
        return false;
    // Best fit shrinks an overflowing line too, so the label stays inside its box.
    for (const std::string& line : lines)
        if (TextMeasure::Shared().Width(line, size) > box.x + 0.01f) return false;
    return true;
}

int UiText::EffectiveFontSize() const {
    if (!resizeTextForBestFit) return fontSize;
    // Puts the limits in order and keeps them at 1 or more: a minimum of 50 with a maximum of 40
    // gives 40 for both.
    int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
    int hi = std::max(lo, resizeTextMaxSize);
    if (Fits(hi)) return hi;
    // Largest size that fits; the minimum when none does.
    while (lo < hi) {
        // Rounded up so that the range shrinks each time: with lo 12 and hi 13, rounding down
        // would try 12 again and, if it fits, loop forever.
        int mid = (lo + hi + 1) / 2;
        if (Fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

UiText::Layout UiText::ComputeLayout() const {
    Layout layout;
    layout.fontSize = EffectiveFontSize();
    layout.lineHeight = LineHeight(layout.fontSize);
    if (text.empty()) return layout;
    Rect box = rectTransform().rect();
    auto lines = BreakAt(layout.fontSize);
    size_t shown = lines.size();
    // Counts whole lines: a box 50 high with lines of 16 gives 50.01 / 16 = 3.1, so 3 are shown. A
    // line height of 0 skips this, as it can't be divided by.
    if (verticalOverflow == VerticalWrapMode::Truncate && layout.lineHeight > 0)
        shown =
            std::min(shown, static_cast<size_t>(std::max(0.0f, (box.height + 0.01f) / layout.lineHeight)));
    float blockHeight = static_cast<float>(shown) * layout.lineHeight;
    float top = box.yMax();
    // y points up. In a box from 0 to 100 with a block of 40, the middle row starts at 70 and the
    // lower row at 40.
    if (Row(alignment) == 1) top = box.y + (box.height + blockHeight) * 0.5f;
    if (Row(alignment) == 2) top = box.y + blockHeight;
    for (size_t i = 0; i < shown; ++i) {
        Line line;
        line.text = lines[i];
        line.width = TextMeasure::Shared().Width(line.text, layout.fontSize);
        float x = box.x;
        if (Column(alignment) == 1) x = box.x + (box.width - line.width) * 0.5f;
        if (Column(alignment) == 2) x = box.xMax() - line.width;
        line.topLeft = {x, top - static_cast<float>(i) * layout.lineHeight};
        layout.lines.push_back(std::move(line));
    }
    return layout;
}

bool UiText::InputsAre(const LayoutInputs& in) const {
    return in.text == text && in.fontSize == fontSize && in.alignment == alignment &&
           in.horizontalOverflow == horizontalOverflow && in.verticalOverflow == verticalOverflow &&
           in.resizeTextForBestFit == resizeTextForBestFit && in.resizeTextMinSize == resizeTextMinSize &&
           in.resizeTextMaxSize == resizeTextMaxSize && in.lineSpacing == lineSpacing &&
           in.rect == rectTransform().rect();
}

const UiText::Layout& UiText::CachedLayout() const {
    if (laidOut_ && InputsAre(laidOutFor_)) return layout_;
    // The values follow the order of the fields in LayoutInputs. A new setting that affects the
    // layout must be added there, here and in InputsAre, or a stale layout would be returned.
    laidOutFor_ = {text,
                   fontSize,
                   alignment,
                   horizontalOverflow,
                   verticalOverflow,
                   resizeTextForBestFit,
                   resizeTextMinSize,
                   resizeTextMaxSize,
                   lineSpacing,
                   rectTransform().rect()};
    layout_ = ComputeLayout();
    laidOut_ = true;
    return layout_;
}

} // namespace engine
