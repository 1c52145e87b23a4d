/*
 * Runs ScrollText in a small simulated UI: a canvas, a panel and a label inside it. A test first
 * shapes the label with OneLine or Paragraph, which size the panel relative to the measured text,
 * then calls Start, which adds the component and runs a frame, and then Rebuild, which picks the
 * direction and decides between scrolling and best fit. That order matters, because the component
 * restores label settings recorded before later changes. Running further frames moves the scroll
 * view, whose normalised position the tests read.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/UiCanvas.h"
#include "platform/UiMask.h"
#include "platform/UiRectTransform.h"
#include "platform/UiScrollRect.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "text/ScrollText.h"

namespace QuillonGames {
namespace {

using engine::HorizontalWrapMode;
using engine::TextAnchor;
using engine::UiRectTransform;
using engine::UiText;
using engine::Vector2;
using engine::VerticalWrapMode;

const std::string kLine = "Thanks for playing with the cubs";
const std::string kGap(10, ' ');

class ScrollTextTest : public ::testing::Test {
protected:
    ScrollTextTest() {
        auto& canvas = world.CreateGameObject("Canvas");
        canvas.AddComponent<engine::UiCanvas>();
        auto& panelObject = world.CreateGameObject("panel", &canvas.transform());
        panel = &panelObject.AddComponent<UiRectTransform>();
        auto& labelObject = world.CreateGameObject("label", &panelObject.transform());
        label = &labelObject.AddComponent<UiText>();
        label->fontSize = 20;
    }

    /// A one-line label that overflows sideways, in a panel `ratio` times narrower than the text.
    void OneLine(float ratio) {
        label->text = kLine;
        label->horizontalOverflow = HorizontalWrapMode::Overflow;
        label->alignment = TextAnchor::MiddleCenter;
        // Measured after the text is set. A ratio of 1.2 makes the text 1.2 times as wide as the
        // panel.
        Size({label->preferredWidth() / ratio, 40});
    }

    /// A wrapped paragraph that overflows downwards, in a panel `ratio` times shorter than the text.
    void Paragraph(float ratio) {
        label->text = kLine + "\n" + kLine + "\n" + kLine + "\n" + kLine;
        label->verticalOverflow = VerticalWrapMode::Overflow;
        label->alignment = TextAnchor::MiddleRight;
        // The width has to be in place first, because the height of wrapped text depends on it;
        // the next call then replaces the provisional height of 40.
        Size({600, 40});
        Size({600, label->preferredHeight() / ratio});
    }

    void Size(Vector2 size) {
        panel->setSizeDelta(size);
        label->rectTransform().setSizeDelta(size);
    }

    // The frame lets the component set itself up before the test touches it. Label changes made
    // after this call come too late to be recorded.
    ScrollText& Start() {
        auto& scroll = panel->gameObject().AddComponent<ScrollText>();
        world.Frame();
        return scroll;
    }

    // Dereferences without a check, so it is for use after Start on a panel with a label.
    engine::UiScrollRect& View() { return *panel->GetComponent<engine::UiScrollRect>(); }

    engine::World world;
    UiRectTransform* panel = nullptr;
    UiText* label = nullptr;
};

TEST_F(ScrollTextTest, StartAddsAFreeScrollViewOverTheLabelAndAClip) {
    OneLine(1.2f);
    Start();
    engine::UiScrollRect& view = View();
    EXPECT_EQ(view.movementType, engine::UiScrollRect::MovementType::Unrestricted);
    EXPECT_FALSE(view.inertia);
    EXPECT_EQ(view.content.Get(), &label->rectTransform());
    EXPECT_NE(panel->GetComponent<engine::UiMask>(), nullptr);
}

TEST_F(ScrollTextTest, ALineScrollsOnlyWhenClearlyWiderThanThePanel) {
    struct Case {
        float ratio;
        bool scrolls;
    };
    // The two ratios lie on either side of the threshold without fixing its exact value. The label
    // is shared by both cases, and the first leaves best fit on, so the second also proves that
    // scrolling turns it off.
    for (Case c : {Case{1.05f, false}, Case{1.2f, true}}) {
        SCOPED_TRACE(c.ratio);
        OneLine(c.ratio);
        Vector2 panelSize = panel->size();
        ScrollText& scroll = Start();
        scroll.Rebuild();
        EXPECT_TRUE(scroll.horizontal);
        EXPECT_FALSE(scroll.vertical);
        EXPECT_TRUE(View().horizontal);
        EXPECT_FALSE(View().vertical);
        if (c.scrolls) {
            // A gap follows each copy, not just the first, so the second copy starts at exactly
            // half the total width and the jump back cannot be seen.
            EXPECT_EQ(label->text, kLine + kGap + kLine + kGap);
            EXPECT_EQ(label->alignment, TextAnchor::MiddleLeft);
            EXPECT_FALSE(label->resizeTextForBestFit);
            EXPECT_NEAR(label->rectTransform().size().x, label->preferredWidth(), 1e-3);
            EXPECT_NEAR(label->rectTransform().size().y, panelSize.y, 1e-3);
        } else {
            EXPECT_EQ(label->text, kLine);
            EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
            EXPECT_TRUE(label->resizeTextForBestFit);
            EXPECT_NEAR(label->rectTransform().size().x, panelSize.x, 1e-3);
        }
        // Removes the component and its view so that the next case starts on a bare panel.
        world.Destroy(scroll);
        world.Destroy(View());
        world.Frame();
    }
}

TEST_F(ScrollTextTest, TheLineWaitsTwoSecondsThenMovesAndLoopsAfterOneCopy) {
    OneLine(1.2f);
    ScrollText& scroll = Start();
    scroll.speed = 300;
    scroll.Rebuild();
    float w = label->rectTransform().size().x, p = panel->size().x;
    // At 60 frames a second, 110 frames are about 1.83 seconds, still inside the wait; the 20
    // frames below bring it to about 2.17.
    world.RunFrames(110);
    EXPECT_NEAR(View().horizontalNormalizedPosition(), 0, 1e-4);

    world.RunFrames(20);
    float before = View().horizontalNormalizedPosition();
    EXPECT_GT(before, 0);
    world.Frame();
    EXPECT_NEAR(View().horizontalNormalizedPosition() - before, scroll.speed / w / 60, 1e-4);

    // The loop ends where the second copy stands where the first began.
    float end = p / (w - p) * 0.5f + 0.5f;
    // The end position is a shift of half the content width, expressed in the scrollable range w -
    // p. With w = 400 and p = 150 it is 150 / 250 * 0.5 + 0.5 = 0.8, and 0.8 * 250 = 200, half of
    // 400.
    float highest = 0;
    // Stops on the first frame where the position falls, which is the jump back, so highest keeps
    // the last position before it.
    ASSERT_TRUE(world.RunUntil(
        [&] {
            float now = View().horizontalNormalizedPosition();
            if (now < highest) return true;
            highest = now;
            return false;
        },
        600));
    EXPECT_LT(highest, end);
    // The last position before the jump may fall short of the end by at most one frame's step.
    EXPECT_GT(highest, end - scroll.speed / w / 60 - 1e-4f);
    EXPECT_NEAR(View().horizontalNormalizedPosition(), 0, 1e-4);
}

TEST_F(ScrollTextTest, AParagraphScrollsUpwardsWhenClearlyTallerThanThePanel) {
    Paragraph(1.2f);
    std::string original = label->text;
    Vector2 panelSize = panel->size();
    ScrollText& scroll = Start();
    scroll.Rebuild();
    EXPECT_FALSE(scroll.horizontal);
    EXPECT_TRUE(scroll.vertical);
    // A blank line parts the copies, so for a text of n lines the second copy starts n + 1 lines
    // down. The final line break gives the second copy the same spacing.
    EXPECT_EQ(label->text, original + "\n\n" + original + "\n");
    // Only the vertical part of the alignment changes, from middle to upper; the text stays on the
    // right. For a single line it is the horizontal part that changes.
    EXPECT_EQ(label->alignment, TextAnchor::UpperRight);
    EXPECT_NEAR(label->rectTransform().size().x, panelSize.x, 1e-3);
    EXPECT_NEAR(label->rectTransform().size().y, label->preferredHeight(), 1e-3);

    // Vertically, 1 is the top and the value falls as the text moves up, the reverse of the
    // horizontal case.
    EXPECT_NEAR(View().verticalNormalizedPosition(), 1, 1e-4);
    world.RunFrames(110);
    EXPECT_NEAR(View().verticalNormalizedPosition(), 1, 1e-4);
    world.RunFrames(20);
    EXPECT_LT(View().verticalNormalizedPosition(), 1);

    // It loops about when the second copy has come up to where the first began.
    scroll.speed = 2000;
    float lowest = 1;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            float now = View().verticalNormalizedPosition();
            if (now > lowest) return true;
            lowest = now;
            return false;
        },
        600));
    float h = label->rectTransform().size().y;
    // Turns the normalised fall back into a distance: the scrollable range is the label height
    // less the panel height.
    float moved = (1 - lowest) * (h - panelSize.y);
    EXPECT_NEAR(moved, h / 2, label->LineHeight(20));
}

TEST_F(ScrollTextTest, AParagraphThatNearlyFitsIsBestFittedInThePanel) {
    Paragraph(1.05f);
    std::string original = label->text;
    ScrollText& scroll = Start();
    scroll.Rebuild();
    EXPECT_TRUE(scroll.vertical);
    EXPECT_EQ(label->text, original);
    EXPECT_TRUE(label->resizeTextForBestFit);
    // The label's own size of 20 is the upper limit and half of it the lower, so best fit can
    // shrink the text but not enlarge it.
    EXPECT_EQ(label->resizeTextMaxSize, 20);
    EXPECT_EQ(label->resizeTextMinSize, 10);
}

// The label keeps its default overflow modes. With no overflow on either axis there is no
// direction to scroll in, and best fit stays off too, however badly the text fits.
TEST_F(ScrollTextTest, AWrappedTruncatedLabelNeverScrolls) {
    label->text = kLine + kLine + kLine;
    Size({50, 20});
    ScrollText& scroll = Start();
    scroll.Rebuild();
    EXPECT_FALSE(scroll.horizontal);
    EXPECT_FALSE(scroll.vertical);
    EXPECT_EQ(label->text, kLine + kLine + kLine);
    EXPECT_FALSE(label->resizeTextForBestFit);
}

TEST_F(ScrollTextTest, RebuildingAgainDoublesTheTextOnlyOnce) {
    OneLine(1.2f);
    ScrollText& scroll = Start();
    scroll.Rebuild();
    // This call meets a label that already holds the doubled text and must not double it again. A
    // text that was changed from outside, as below, counts as new and is doubled afresh.
    scroll.Rebuild();
    EXPECT_EQ(label->text, kLine + kGap + kLine + kGap);

    label->text = kLine + " and more";
    scroll.Rebuild();
    EXPECT_EQ(label->text, kLine + " and more" + kGap + kLine + " and more" + kGap);
}

TEST_F(ScrollTextTest, RebuildRestoresTheRecordedLabelSettings) {
    OneLine(1.2f);
    ScrollText& scroll = Start();
    label->fontSize = 33;
    label->alignment = TextAnchor::LowerRight;
    label->resizeTextForBestFit = true;
    scroll.Rebuild();
    EXPECT_EQ(label->fontSize, 20);
    // Derived from the recorded MiddleCenter; had the later LowerRight been used, the vertical
    // part would be lower.
    EXPECT_EQ(label->alignment, TextAnchor::MiddleLeft);
    EXPECT_FALSE(label->resizeTextForBestFit);
}

TEST_F(ScrollTextTest, WithoutALabelRebuildDoesNothing) {
    auto& empty = world.CreateGameObject("empty");
    empty.AddComponent<UiRectTransform>();
    ScrollText& scroll = empty.AddComponent<ScrollText>();
    world.Frame();
    scroll.Rebuild();
    EXPECT_FALSE(scroll.text);
    // The scroll view is added only once a label is found, so the object stays as it was.
    EXPECT_EQ(empty.GetComponent<engine::UiScrollRect>(), nullptr);
}

} // namespace
} // namespace QuillonGames
