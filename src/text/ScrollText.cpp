/*
 * Fits a label to its panel: a text that is clearly larger is doubled and moved in an endless
 * loop, and one that barely overflows is shrunk. The label's settings are recorded once; each
 * rebuild stops the running routine, puts those settings back and measures again before it
 * chooses. The routines move the content through the scroll view's normalized position. A new text
 * has to be set on the label before Rebuild, since nothing here watches for changes.
 */
#include "text/ScrollText.h"

#include "platform/GameObject.h"
#include "platform/TextMeasure.h"
#include "platform/UiMask.h"
#include "platform/World.h"

namespace QuillonGames {

using namespace engine;

namespace {

// A wrapped label grows this much past its panel before it is worth scrolling.
constexpr float kScrollMargin = 1.1f;
// Pause at the start of every scrolling loop.
constexpr float kPauseSeconds = 2.0f;
// The gap follows both copies, so the two halves of the doubled text match and half its width is
// one full period.
const std::string kGap(10, ' ');

// Keeps the row of a 3 by 3 anchor grid and moves to its first column: 5 becomes 3.
TextAnchor LeftOf(TextAnchor anchor) {
    int row = static_cast<int>(anchor) / 3;
    return static_cast<TextAnchor>(row * 3);
}

TextAnchor UpperOf(TextAnchor anchor) {
    int column = static_cast<int>(anchor) % 3;
    return static_cast<TextAnchor>(column);
}

// With a panel of 100, a text of 105 does not count as too big and one of 120 does.
bool TooBig(float preferred, float panel) {
    return preferred > panel && preferred > panel * kScrollMargin;
}

} // namespace

void ScrollText::Start() {
    Record();
}

void ScrollText::Record() {
    // While the label is missing recorded_ stays false, so a later Rebuild tries again; once it is
    // set, changes to the panel's size are no longer picked up.
    if (recorded_ || transform().children().empty()) return;
    GameObject& label = transform().children().front()->gameObject();
    text = label.GetComponent<UiText>();
    rect = label.GetComponent<UiRectTransform>();
    if (!text || !rect) return;
    recorded_ = true;
    fontSize = text->fontSize;
    horizontalWrap = text->horizontalOverflow;
    verticalWrap = text->verticalOverflow;
    textAnchor = text->alignment;
    if (auto* own = GetComponent<UiRectTransform>()) panelSize = own->size();
    scrollRect = GetComponent<UiScrollRect>();
    if (!scrollRect) {
        auto& view = gameObject().AddComponent<UiScrollRect>();
        view.movementType = UiScrollRect::MovementType::Unrestricted;
        view.inertia = false;
        view.content = rect;
        scrollRect = view;
    }
    if (!GetComponent<UiMask>()) gameObject().AddComponent<UiMask>();
}

void ScrollText::Rebuild() {
    Record();
    if (!text || !rect) return;
    // The old routine must end first, or two of them would move the same scroll view.
    StopCoroutine(scrolling_);
    RestoreLabel();
    horizontal = horizontalWrap == HorizontalWrapMode::Overflow;
    vertical = !horizontal && verticalWrap == VerticalWrapMode::Overflow;
    if (scrollRect) {
        scrollRect->horizontal = horizontal;
        scrollRect->vertical = vertical;
    }
    if (horizontal && TryScrollHorizontally()) return;
    if (vertical && TryScrollVertically()) return;
    if (!horizontal && !vertical) return;
    // A label in overflow mode that is not clearly too large shrinks into the panel instead, down
    // to the half font size set by RestoreLabel.
    text->resizeTextForBestFit = true;
    SetRectSize(panelSize);
}

void ScrollText::RestoreLabel() {
    text->text = OriginalText();
    text->horizontalOverflow = horizontalWrap;
    text->verticalOverflow = verticalWrap;
    text->alignment = textAnchor;
    text->resizeTextForBestFit = false;
    text->resizeTextMaxSize = fontSize;
    text->resizeTextMinSize = static_cast<int>(fontSize * 0.5f);
    text->fontSize = fontSize;
}

std::string ScrollText::OriginalText() const {
    // Rebuilding twice without a new text must not double the text again.
    return !doubled_.empty() && text->text == doubled_ ? original_ : text->text;
}

bool ScrollText::TryScrollHorizontally() {
    if (!TooBig(text->preferredWidth(), panelSize.x)) return false;
    original_ = text->text;
    doubled_ = original_ + kGap + original_ + kGap;
    text->text = doubled_;
    text->alignment = LeftOf(textAnchor);
    SetRectSize({text->preferredWidth(), panelSize.y});
    scrolling_ = StartCoroutine(ScrollHorizontally());
    return true;
}

bool ScrollText::TryScrollVertically() {
    if (!TooBig(text->preferredHeight(), panelSize.y)) return false;
    original_ = text->text;
    doubled_ = original_ + "\n" + "\n" + original_ + "\n";
    text->text = doubled_;
    text->alignment = UpperOf(textAnchor);
    // The width first: the wrapped height depends on it.
    SetRectSize({panelSize.x, rect->size().y});
    SetRectSize({panelSize.x, text->preferredHeight()});
    // ScrollVertically divides by the panel width, so with a zero width the doubled text stands
    // still.
    if (panelSize.x > 0) scrolling_ = StartCoroutine(ScrollVertically());
    return true;
}

void ScrollText::SetRectSize(Vector2 size) {
    rect->SetSizeWithCurrentAnchors(UiRectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(UiRectTransform::Axis::Vertical, size.y);
}

// The normalized position covers only the hidden w - p units, so half the content lies at (w / 2)
// / (w - p). With w 400 and p 100 that is 200 / 300, about 0.667.
Routine ScrollText::ScrollHorizontally() {
    float w = rect->size().x, p = panelSize.x;
    rect->transform().setLocalPosition({0, 0, 0});
    // Half the content is one copy of the text: from there on the loop looks like its start.
    float end = p / (w - p) * 0.5f + 0.5f;
    while (scrollRect) {
        scrollRect->setHorizontalNormalizedPosition(0);
        co_await WaitForSeconds{kPauseSeconds};
        for (;;) {
            co_await NextFrame{};
            // The scroll view may have gone during the wait, so it is tested again before use.
            if (!scrollRect) co_return;
            float position =
                scrollRect->horizontalNormalizedPosition() + speed / w * world().time().deltaTime();
            if (position >= end) break;
            scrollRect->setHorizontalNormalizedPosition(position);
        }
    }
}

Routine ScrollText::ScrollVertically() {
    float h = rect->size().y, ph = panelSize.y, pw = panelSize.x;
    float r = ph / (h - ph);
    rect->transform().setLocalPosition({0, 0, 0});
    float fontLineHeight = TextMeasure::Shared().LineHeight(text->fontSize);
    // With h 400, ph 100 and lineSpacing 1, r is 1/3 and the limit about 0.333: the position falls
    // by 0.667 of the 300 hidden units, which is 200, half the content.
    float limit = (h * 0.5f - (text->lineSpacing - 1) * fontLineHeight - r) / (h - r) - r * 0.5f;
    while (scrollRect) {
        scrollRect->setVerticalNormalizedPosition(1);
        co_await WaitForSeconds{kPauseSeconds};
        for (;;) {
            co_await NextFrame{};
            if (!scrollRect) co_return;
            float position = scrollRect->verticalNormalizedPosition() -
                             world().time().deltaTime() * (speed / pw) / (h / ph);
            if (position <= limit) break;
            scrollRect->setVerticalNormalizedPosition(position);
        }
    }
}

} // namespace QuillonGames
