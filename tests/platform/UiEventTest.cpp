/*
 * Drives UI controls through a real World: each case builds objects under the fixture's canvas and
 * checks click counts, tints, values or scroll positions. Pointer cases feed world.input() and
 * then run a frame, because the UI acts on the input during world.Frame(); press and release get
 * separate frames. The slider case and the first half of the scroll case need no frames, since
 * they set values directly and read the resulting rects.
 */
#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiEventSystem.h"
#include "platform/UiImage.h"
#include "platform/UiMask.h"
#include "platform/UiRectTransform.h"
#include "platform/UiScrollRect.h"
#include "platform/UiSlider.h"
#include "platform/World.h"

namespace engine {
namespace {

// The world has to be declared before the canvas: members are initialised in declaration order,
// and the canvas initialiser already creates objects in the world.
class UiEventTest : public ::testing::Test {
protected:
    World world;
    GameObject& canvas = [this]() -> GameObject& {
        auto& c = world.CreateGameObject("Canvas");
        c.AddComponent<UiCanvas>();
        return c;
    }();

    // A button of the given size centred at a canvas position; the canvas is 540×960 pixels.
    UiButton& Button(const std::string& name, Vector2 at, Vector2 size, int* clicks,
                     GameObject* parent = nullptr) {
        // Without a parent the button goes straight onto the canvas. Siblings made later lie in
        // front, which the topmost-control test relies on.
        auto& object = world.CreateGameObject(name, &(parent ? *parent : canvas).transform());
        object.AddComponent<UiImage>();
        // No UiRectTransform is added here, so the image must have brought one along; adding the
        // image first is what makes this dereference valid.
        auto& rect = *object.GetComponent<UiRectTransform>();
        rect.setSizeDelta(size);
        rect.setAnchoredPosition(at);
        auto& button = object.AddComponent<UiButton>();
        // The counter is held by pointer, so it has to live as long as the button can be clicked.
        button.onClick.Add([clicks] { ++*clicks; });
        return button;
    }
    // Moves and presses in one frame and releases in the next, so the button sees a full press
    // before it ends.
    void Click(Vector2 screen) {
        world.input().MouseMove(screen);
        world.input().MouseDown(screen);
        world.Frame();
        world.input().MouseUp(screen);
        world.Frame();
    }
    // Canvas points are measured from the centre and screen points from the bottom-left corner, so
    // half of 540×960 is added: {60, 0} becomes {330, 480}. This holds at canvas scale 1.
    static Vector2 Screen(Vector2 canvasPoint) { return canvasPoint + Vector2{270, 480}; }
};

TEST_F(UiEventTest, ClickGoesToTheTopmostControlOnly) {
    int back = 0, front = 0;
    Button("back", {0, 0}, {200, 200}, &back);
    Button("front", {50, 0}, {100, 100}, &front);
    // x = 60 lies in both buttons: back spans -100 to 100, front 0 to 100. The next click at -80
    // meets back alone, and {250, 400} meets neither, so the total stays at 2.
    Click(Screen({60, 0}));
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
    Click(Screen({-80, 0}));
    EXPECT_EQ(back, 1);
    Click(Screen({250, 400}));
    EXPECT_EQ(back + front, 2);
}

TEST_F(UiEventTest, AChildInsideAButtonClicksTheButton) {
    int clicks = 0;
    auto& button = Button("button", {0, 0}, {200, 80}, &clicks);
    auto& icon = world.CreateGameObject("icon", &button.transform());
    // The icon has its own image over the button's centre, so the click lands on the child and has
    // to be passed up to the button.
    icon.AddComponent<UiImage>();
    icon.GetComponent<UiRectTransform>()->setSizeDelta({40, 40});
    Click(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventTest, ReleasingOffTheButtonOrDisabledDoesNotClick) {
    int clicks = 0;
    auto& button = Button("button", {0, 0}, {100, 100}, &clicks);
    world.input().MouseDown(Screen({0, 0}));
    world.Frame();
    // The button reaches 50 units from its centre, so this release is outside it and the press
    // alone must not count.
    world.input().MouseUp(Screen({200, 200}));
    world.Frame();
    EXPECT_EQ(clicks, 0);
    button.setInteractable(false);
    Click(Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.GetComponent<UiImage>()->tint, button.disabledColor);
}

TEST_F(UiEventTest, HoverAndPressTintTheButton) {
    int clicks = 0;
    auto& button = Button("button", {0, 0}, {100, 100}, &clicks);
    auto& image = *button.GetComponent<UiImage>();
    world.input().MouseMove(Screen({0, 0}));
    world.Frame();
    EXPECT_EQ(button.state(), UiSelectable::State::Highlighted);
    EXPECT_EQ(image.tint, button.highlightedColor);
    world.input().MouseDown(Screen({0, 0}));
    world.Frame();
    EXPECT_EQ(image.tint, button.pressedColor);
    world.input().MouseUp(Screen({0, 0}));
    world.Frame();
    // The pointer is still over the button after the release, so it goes back to highlighted, not
    // to normal.
    EXPECT_EQ(image.tint, button.highlightedColor);
    world.input().MouseMove(Screen({200, 0}));
    world.Frame();
    EXPECT_EQ(image.tint, button.normalColor);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventTest, TouchesClickToo) {
    int clicks = 0;
    Button("button", {0, 0}, {100, 100}, &clicks);
    // No mouse call is made here, so the click has to come from the touch path alone.
    world.input().TouchDown(0, Screen({10, 10}));
    world.Frame();
    world.input().TouchUp(0, Screen({10, 10}));
    world.Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventTest, PointerOverUiFollowsRaycastTargetsAndMasks) {
    int clicks = 0;
    auto& view = world.CreateGameObject("view", &canvas.transform());
    view.AddComponent<UiRectTransform>().setSizeDelta({100, 100});
    view.AddComponent<UiMask>();
    // The button spans -150 to 150, but the mask on its parent cuts it to -50 to 50. At x = 120
    // the pointer is inside the button's rect and yet must miss it.
    Button("inside-and-out", {0, 0}, {300, 50}, &clicks, &view);
    auto& decoration = world.CreateGameObject("decoration", &canvas.transform()).AddComponent<UiImage>();
    // This image covers the whole canvas and is created last; as a raycast target it would make
    // the pointer count as over UI everywhere.
    decoration.raycastTarget = false;
    decoration.rectTransform().setSizeDelta({540, 960});
    world.input().MouseMove(Screen({0, 0}));
    world.Frame();
    EXPECT_TRUE(world.input().IsPointerOverUI());
    world.input().MouseMove(Screen({120, 0}));
    world.Frame();
    EXPECT_FALSE(world.input().IsPointerOverUI()) << "the button is clipped away there";
    Click(Screen({120, 0}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiEventTest, SliderClampsAndStretchesItsFill) {
    auto& object = world.CreateGameObject("slider", &canvas.transform());
    object.AddComponent<UiRectTransform>().setSizeDelta({200, 20});
    auto& fill = world.CreateGameObject("fill", &object.transform()).AddComponent<UiRectTransform>();
    // Stretched anchors with a zero size delta make the fill's width depend purely on the anchors,
    // which the slider moves.
    fill.setAnchors({0, 0}, {1, 1});
    fill.setSizeDelta({0, 0});
    auto& slider = object.AddComponent<UiSlider>();
    slider.fillRect = Ref<UiRectTransform>(fill);
    slider.SetRange(0, 300);
    std::vector<float> seen;
    // Added after SetRange, so the list holds just the changes made by the two setValue calls.
    slider.onValueChanged.Add([&](float v) { seen.push_back(v); });
    slider.setValue(75);
    // 75 of 300 is a quarter, and a quarter of the 200-unit slider is 50.
    EXPECT_NEAR(fill.size().x, 50, 1e-4);
    slider.setValue(500);
    EXPECT_EQ(slider.value(), 300);
    EXPECT_NEAR(fill.size().x, 200, 1e-4);
    // Listeners get the clamped value: 300, not the 500 that was asked for.
    EXPECT_EQ(seen, (std::vector<float>{75, 300}));
}

TEST_F(UiEventTest, ScrollViewNormalisedPositionsAndClampedDrag) {
    auto& viewObject = world.CreateGameObject("scroll", &canvas.transform());
    viewObject.AddComponent<UiImage>().rectTransform().setSizeDelta({100, 100});
    auto& content =
        world.CreateGameObject("content", &viewObject.transform()).AddComponent<UiRectTransform>();
    content.setSizeDelta({100, 400});
    auto& scroll = viewObject.AddComponent<UiScrollRect>();
    scroll.content = Ref<UiRectTransform>(content);
    scroll.horizontal = false;
    scroll.movementType = UiScrollRect::MovementType::Clamped;
    // Without inertia the content stops with the pointer, so the final position comes from the
    // drag alone.
    scroll.inertia = false;
    // Position 1 lines up the top edges and 0 the bottom edges. Content of 400 in a view of 100
    // has 300 units of travel, so its centre goes from -150 at 1 to 150 at 0, and 0.5 leaves it at
    // 0.
    scroll.setVerticalNormalizedPosition(1);
    EXPECT_NEAR(content.WorldCorners()[1].y - viewObject.GetComponent<UiRectTransform>()->WorldCorners()[1].y,
                0, 1e-3);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-5);
    scroll.setVerticalNormalizedPosition(0);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0, 1e-5);
    scroll.setVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content.transform().localPosition().y, 0, 1e-3);

    // Dragging up by 400 pixels would pass the end; clamped it stops at the bottom edge.
    world.input().MouseDown(Screen({0, 0}));
    world.Frame();
    // The drag is spread over eight frames of 50 pixels. From the middle just 150 units of travel
    // remain, so the later moves push against the clamp.
    for (int i = 1; i <= 8; ++i) {
        world.input().MouseMove(Screen({0, 50.0f * i}));
        world.Frame();
    }
    world.input().MouseUp(Screen({0, 400}));
    world.Frame();
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0, 1e-4);
    EXPECT_FALSE(scroll.dragging());
}

} // namespace
} // namespace engine
