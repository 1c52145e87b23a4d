/*
 * Checks the geometry that UI components compute: canvas scale, anchored rects, text lines, fill
 * polygons and effect offsets. The tests set properties on objects under a canvas and read the
 * results straight back, without running a frame. After the canvas's match settings or the screen
 * size change, canvas.Refresh() is called before anything is read. Canvas units have their origin
 * at the centre with y pointing up, while ScreenRect() gives pixels from the bottom-left corner.
 */
#include <gtest/gtest.h>

#include "platform/TextMeasure.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiOutline.h"
#include "platform/UiRectTransform.h"
#include "platform/UiText.h"
#include "platform/World.h"

namespace engine {
namespace {

// The screen size goes in through the config, so canvases see it from the moment they are created.
// Returning the World as a temporary builds it directly in the caller's variable (C++17), with no
// copy or move.
World MakeWorld(int width, int height) {
    WorldConfig config;
    config.screenWidth = width;
    config.screenHeight = height;
    return World(config);
}

// Sets the size alone. Anchors, pivot and position keep their defaults, centred in the parent,
// unless a test changes them.
UiRectTransform& Element(World& world, GameObject& parent, Vector2 size) {
    auto& object = world.CreateGameObject("element", &parent.transform());
    auto& rect = object.AddComponent<UiRectTransform>();
    rect.setSizeDelta(size);
    return rect;
}

// Compares field by field with an absolute tolerance of 1e-3, as scaled float results are rarely
// exact.
void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.width, expected.width, 1e-3);
    EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

// The reference size is 540 × 960, so a 1080 × 960 screen has a width ratio of 2 and a height
// ratio of 1. Match 0 takes the width's 2, match 1 the height's 1, and 0.5 gives √2 ≈ 1.41421, the
// geometric mean and not 1.5. Expand takes the smaller ratio, here 1.
TEST(UiCanvasScaling, ScaleAndSizeFollowTheMatchRule) {
    struct Case {
        int width, height;
        UiScreenMatchMode mode;
        float match, scale;
    };
    constexpr auto kMatch = UiScreenMatchMode::MatchWidthOrHeight;
    constexpr auto kExpand = UiScreenMatchMode::Expand;
    // Expand keeps the whole 540 x 960 reference on screen: the narrower side decides.
    for (Case c :
         {Case{540, 960, kMatch, 0.5f, 1}, Case{1080, 1920, kMatch, 0.5f, 2}, Case{1080, 960, kMatch, 0, 2},
          Case{1080, 960, kMatch, 1, 1}, Case{1080, 960, kMatch, 0.5f, 1.41421f},
          Case{540, 960, kExpand, 0.5f, 1}, Case{540, 1260, kExpand, 0.5f, 1},
          Case{1080, 960, kExpand, 0.5f, 1}, Case{405, 720, kExpand, 0.5f, 0.75f}}) {
        World world = MakeWorld(c.width, c.height);
        auto& canvas = world.CreateGameObject("Canvas").AddComponent<UiCanvas>();
        canvas.screenMatchMode = c.mode;
        canvas.matchWidthOrHeight = c.match;
        // Mode and match are plain fields, so the canvas is told to work out its scale again
        // before it is read.
        canvas.Refresh();
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4)
            << c.width << "x" << c.height << " match " << c.match;
        Vector2 size = canvas.GetComponent<UiRectTransform>()->size();
        // Canvas size times scale must give back the screen: 1080 × 960 at scale 2 is a canvas of
        // 540 × 480 units.
        EXPECT_NEAR(size.x * c.scale, c.width, 1e-2);
        EXPECT_NEAR(size.y * c.scale, c.height, 1e-2);
    }
}

TEST(UiRectTransformLayout, AnchorsPivotAndOffsetsPlaceTheRectOnScreen) {
    // Both sides are twice the reference, so the scale is 2 whatever the match value, and the
    // canvas measures 540 × 960 units.
    World world = MakeWorld(1080, 1920);
    auto& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<UiCanvas>();
    // Top-right corner, pivot at its own top-right, 20 units in from both edges.
    auto& badge = Element(world, canvas, {100, 50});
    badge.setAnchors({1, 1}, {1, 1});
    badge.setPivot({1, 1});
    badge.setAnchoredPosition({-20, -20});
    // rect() is relative to the pivot. With the pivot at the top-right corner the whole rect lies
    // at negative coordinates.
    ExpectRect(badge.rect(), {-100, -50, 100, 50});
    // In canvas units from the bottom-left, the left edge is 540 - 20 - 100 = 420 and the bottom
    // 960 - 20 - 50 = 890. At scale 2 that is 840 and 1780, with the size doubled too.
    ExpectRect(badge.ScreenRect(), {(540 - 120) * 2, (960 - 70) * 2, 200, 100});
    // A stretched child of it fills it, less its negative size delta.
    auto& inner = Element(world, badge.gameObject(), {-10, -10});
    inner.setAnchors({0, 0}, {1, 1});
    // The size is the parent's span between the anchors plus the size delta: 100 - 10 = 90 and 50
    // - 10 = 40.
    EXPECT_NEAR(inner.size().x, 90, 1e-4);
    EXPECT_NEAR(inner.size().y, 40, 1e-4);
    EXPECT_EQ(inner.anchoredPosition(), (Vector2{0, 0}));
}

TEST(UiRectTransformLayout, AnchoredElementsKeepTheirPlaceWhenTheScreenChanges) {
    World world = MakeWorld(540, 960);
    auto& canvasObject = world.CreateGameObject("Canvas");
    auto& canvas = canvasObject.AddComponent<UiCanvas>();
    // Match 1 lets the height decide. The height stays 960 below, so the scale stays 1 and the
    // canvas just widens from 540 to 720 units.
    canvas.matchWidthOrHeight = 1;
    auto& bottomLeft = Element(world, canvasObject, {40, 40});
    bottomLeft.setAnchors({0, 0}, {0, 0});
    bottomLeft.setAnchoredPosition({30, 30});
    world.screen().SetSize(720, 960);
    canvas.Refresh();
    EXPECT_EQ(bottomLeft.anchoredPosition(), (Vector2{30, 30}));
    // The centre stays 30 units from the bottom-left corner, so a 40-unit square starts at 30 - 20
    // = 10 on both axes.
    ExpectRect(bottomLeft.ScreenRect(), {10, 10, 40, 40});
}

TEST(UiRectTransformLayout, SizeWithCurrentAnchorsAndChildrenFollowingAResizedParent) {
    World world = MakeWorld(540, 960);
    auto& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<UiCanvas>();
    auto& panel = Element(world, canvas, {200, 100});
    auto& stretched = Element(world, panel.gameObject(), {0, 0});
    stretched.setAnchors({0, 0}, {1, 1});
    auto& rightEdge = Element(world, panel.gameObject(), {10, 10});
    rightEdge.setAnchors({1, 0.5f}, {1, 0.5f});
    // Resizing the parent must reach the children at once, with no frame or Refresh() in between.
    panel.SetSizeWithCurrentAnchors(UiRectTransform::Axis::Horizontal, 300);
    EXPECT_NEAR(panel.size().x, 300, 1e-4);
    EXPECT_NEAR(stretched.size().x, 300, 1e-4);
    // An anchor at x = 1 sits on the panel's right edge, half its width from the centre: 100
    // before the resize, 150 after.
    EXPECT_NEAR(rightEdge.transform().localPosition().x, 150, 1e-4);
}

// As members are initialised in declaration order, the world has to stand before the canvas that
// is created in it.
class UiTextTest : public ::testing::Test {
protected:
    World world = MakeWorld(540, 960);
    GameObject& canvas = [this]() -> GameObject& {
        auto& c = world.CreateGameObject("Canvas");
        c.AddComponent<UiCanvas>();
        return c;
    }();
    // Both overflow modes keep their defaults, on which the tests rely: lines wrap at the rect's
    // width, and lines that don't fit its height are dropped. The rect transform comes with the
    // UiText.
    UiText& Label(std::string text, Vector2 size, int fontSize = 20) {
        auto& object = world.CreateGameObject("label", &canvas.transform());
        auto& label = object.AddComponent<UiText>();
        label.text = std::move(text);
        label.fontSize = fontSize;
        object.GetComponent<UiRectTransform>()->setSizeDelta(size);
        return label;
    }
};

TEST_F(UiTextTest, PreferredSizeGrowsWithTextAndFontSize) {
    // 1000 units is far wider than these texts, so wrapping has no part in the measured sizes.
    auto& label = Label("Hello", {1000, 100});
    float shortWidth = label.preferredWidth(), lineHeight = label.preferredHeight();
    EXPECT_GT(shortWidth, 20);
    label.text = "Hello, world";
    EXPECT_GT(label.preferredWidth(), shortWidth);
    label.fontSize = 40;
    // The font size doubles from 20 to 40; asking for a factor of 1.8 leaves room for glyph widths
    // that don't scale exactly.
    EXPECT_GT(label.preferredWidth(), 1.8f * TextMeasure::Shared().Width("Hello, world", 20));
    EXPECT_GT(label.preferredHeight(), 1.8f * lineHeight);
    label.text = "one\ntwo\nthree";
    EXPECT_NEAR(label.preferredHeight(), 3 * label.LineHeight(40), 1e-3);
    EXPECT_EQ(Label("", {100, 100}).preferredWidth(), 0);
}

TEST_F(UiTextTest, WrapBreaksBetweenWordsAndOverflowKeepsOneLine) {
    std::string text = "the quick brown fox jumps over the lazy dog";
    auto& wrapped = Label(text, {120, 400});
    auto lines = wrapped.ComputeLayout().lines;
    ASSERT_GT(lines.size(), 2u);
    for (const auto& line : lines)
        EXPECT_LE(line.width, 120.01f) << line.text;
    // The preferred height counts the lines after wrapping at the current width, not the single
    // line of the source text.
    EXPECT_NEAR(wrapped.preferredHeight(), lines.size() * wrapped.LineHeight(20), 1e-3);

    auto& overflowing = Label(text, {120, 400});
    overflowing.horizontalOverflow = HorizontalWrapMode::Overflow;
    ASSERT_EQ(overflowing.ComputeLayout().lines.size(), 1u);
    EXPECT_GT(overflowing.ComputeLayout().lines[0].width, 120);
    EXPECT_NEAR(overflowing.preferredWidth(), overflowing.ComputeLayout().lines[0].width, 1e-3);
}

TEST_F(UiTextTest, TruncateDropsLinesBelowTheRectAndOverflowKeepsThem) {
    auto& label = Label("a\nb\nc\nd", {100, 0});
    // The height depends on the label's own line height, so the label is made with height 0 and
    // sized afterwards. Two and a half lines leave the third line cut, and a line that fits in
    // part is dropped whole.
    label.GetComponent<UiRectTransform>()->setSizeDelta({100, label.LineHeight(20) * 2.5f});
    EXPECT_EQ(label.ComputeLayout().lines.size(), 2u);
    label.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(label.ComputeLayout().lines.size(), 4u);
}

TEST_F(UiTextTest, BestFitShrinksToFitAndStaysWithinItsLimits) {
    auto& label = Label("A rather long title for a small box", {150, 60});
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = 8;
    label.resizeTextMaxSize = 40;
    int fitted = label.EffectiveFontSize();
    EXPECT_LT(fitted, 40);
    EXPECT_GE(fitted, 8);
    auto layout = label.ComputeLayout();
    // The layout must use the fitted size by itself; label.fontSize is still 20 here.
    EXPECT_LE(layout.lines.size() * layout.lineHeight, 60.01f);
    // One size larger would not fit.
    label.resizeTextForBestFit = false;
    // With truncation the layout would drop the lines that don't fit and so hide the overflow this
    // check looks for.
    label.verticalOverflow = VerticalWrapMode::Overflow;
    label.fontSize = fitted + 1;
    auto larger = label.ComputeLayout();
    // A size can fail in either direction: too many lines for the 60-unit height, or a line wider
    // than 150.
    EXPECT_TRUE(
        larger.lines.size() * larger.lineHeight > 60 ||
        std::any_of(larger.lines.begin(), larger.lines.end(), [](const auto& l) { return l.width > 150; }));
    // Short text takes the maximum; hopeless text the minimum.
    label.resizeTextForBestFit = true;
    label.verticalOverflow = VerticalWrapMode::Truncate;
    label.text = "Hi";
    EXPECT_EQ(label.EffectiveFontSize(), 40);
    // 400 letters without a space can't fit the box even at size 8, so the search has to end at
    // the minimum and not go below it.
    label.text = std::string(400, 'W');
    EXPECT_EQ(label.EffectiveFontSize(), 8);
}

// The 200 × 100 rect spans -100 to 100 and -50 to 50 around its pivot. The top-left of the line is
// therefore {-100, 50} for upper left, half a line left of and above the centre for the middle,
// and {100 - width, -50 + height} for lower right.
TEST_F(UiTextTest, AlignmentPlacesLinesInTheRect) {
    auto& label = Label("Hi", {200, 100});
    float width = label.ComputeLayout().lines[0].width, height = label.LineHeight(20);
    struct Case {
        TextAnchor anchor;
        float x, top;
    };
    for (Case c :
         {Case{TextAnchor::UpperLeft, -100, 50}, Case{TextAnchor::MiddleCenter, -width / 2, height / 2},
          Case{TextAnchor::LowerRight, 100 - width, -50 + height}}) {
        label.alignment = c.anchor;
        Vector2 topLeft = label.ComputeLayout().lines[0].topLeft;
        EXPECT_NEAR(topLeft.x, c.x, 1e-3) << static_cast<int>(c.anchor);
        EXPECT_NEAR(topLeft.y, c.top, 1e-3) << static_cast<int>(c.anchor);
    }
}

TEST(UiImageFill, FilledImagesShowTheirFraction) {
    World world = MakeWorld(540, 960);
    auto& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<UiCanvas>();
    auto& object = world.CreateGameObject("gauge", &canvas.transform());
    auto& image = object.AddComponent<UiImage>();
    object.GetComponent<UiRectTransform>()->setSizeDelta({100, 40});
    image.type = UiImageType::Filled;
    // Bounding box of the visible polygon. The limits start inverted, so an empty polygon would
    // give a huge negative size; that case is tested with empty() instead.
    auto bounds = [&] {
        auto poly = image.VisiblePolygon();
        Rect r{1e9f, 1e9f, 0, 0};
        float x1 = -1e9f, y1 = -1e9f;
        for (Vector2 p : poly) {
            r.x = std::min(r.x, p.x);
            r.y = std::min(r.y, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        r.width = x1 - r.x;
        r.height = y1 - r.y;
        return r;
    };
    // A quarter of the 100-unit width is 25, measured from the left edge at -50. With origin 1 the
    // strip starts from the right edge instead, at 50 - 25 = 25.
    image.setFillAmount(0.25f);
    ExpectRect(bounds(), {-50, -20, 25, 40});
    image.fillOrigin = 1;
    ExpectRect(bounds(), {25, -20, 25, 40});
    image.fillMethod = UiFillMethod::Vertical;
    image.fillOrigin = 0;
    // Amounts above 1 are clamped when set, so the getter gives 1 and the whole rect shows.
    image.setFillAmount(1.5f);
    EXPECT_EQ(image.fillAmount(), 1);
    ExpectRect(bounds(), {-50, -20, 100, 40});
    image.setFillAmount(0);
    EXPECT_TRUE(image.VisiblePolygon().empty());
    // Radial from the top, clockwise: half a turn covers the right half.
    image.fillMethod = UiFillMethod::Radial360;
    // The meaning of fillOrigin depends on the fill method: 1 was the right edge for the
    // horizontal fill, while 2 is the top for this one.
    image.fillOrigin = 2;
    image.setFillAmount(0.5f);
    ExpectRect(bounds(), {0, -20, 50, 40});
}

TEST(UiImageFill, PreserveAspectAndNativeSize) {
    World world = MakeWorld(540, 960);
    auto& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<UiCanvas>();
    auto& image = world.CreateGameObject("icon", &canvas.transform()).AddComponent<UiImage>();
    // The pixel vector holds one value per pixel: 200 × 100 = 20000.
    image.sprite = std::make_shared<Sprite>("wide", 200, 100, std::vector<std::uint32_t>(20000));
    image.rectTransform().setSizeDelta({100, 100});
    image.preserveAspect = true;
    // A 2:1 sprite in a 100 × 100 rect is limited by the width, so it is drawn 100 × 50 and
    // centred, from y = -25 to 25.
    ExpectRect(image.DrawRect(), {-50, -25, 100, 50});
    image.SetNativeSize();
    EXPECT_EQ(image.rectTransform().size(), (Vector2{200, 100}));
}

TEST(UiEffects, OutlineDrawsEightCopiesAroundAndShadowOne) {
    UiShadow shadow;
    // By default the shadow is a single copy, one unit right and one down.
    EXPECT_EQ(shadow.Offsets(), (std::vector<Vector2>{{1, -1}}));
    UiOutline outline;
    outline.effectDistance = {2, 2};
    // Four copies go to the corners and four along the axes. The corners lie 2√2 ≈ 2.83 from the
    // centre, so the axis copies at 3 keep the outline about equally thick all round. The
    // comparison also fixes the order.
    EXPECT_EQ(outline.Offsets(),
              (std::vector<Vector2>{{2, 2}, {2, -2}, {-2, 2}, {-2, -2}, {0, 3}, {3, 0}, {-3, 0}, {0, -3}}));
    outline.effectColor = {0, 0, 0, 0.8f};
    // The copy's alpha is the product of both: 0.8 × 0.5 = 0.4, so a fading graphic fades its
    // outline too.
    EXPECT_NEAR(outline.CopyColor({1, 1, 1, 0.5f}).a, 0.4f, 1e-6);
}

} // namespace
} // namespace engine
