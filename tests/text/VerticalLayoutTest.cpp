/*
 * Checks how a layout stacks a list's children downwards and sizes the list to hold them. The
 * fixture builds the list with padding 10 and spacing 5; a test adds children, then calls the
 * layout or lets a world frame start it.
 */
#include <gtest/gtest.h>

#include "platform/UiRectTransform.h"
#include "platform/World.h"
#include "text/VerticalLayout.h"

namespace QuillonGames {
namespace {

using engine::UiRectTransform;

class VerticalLayoutTest : public ::testing::Test {
protected:
    VerticalLayoutTest() {
        auto& object = world.CreateGameObject("list");
        list = &object.AddComponent<UiRectTransform>();
        list->setSizeDelta({200, 10});
        layout = &object.AddComponent<VerticalLayout>();
        layout->padding = 10;
        layout->spacing = 5;
    }

    engine::GameObject& Child(float height, bool shown = true) {
        auto& child = world.CreateGameObject("item", &list->transform());
        child.AddComponent<UiRectTransform>().setSizeDelta({200, height});
        // Marker values: the layout may change only y, so x and z must stay 7 and 2, and a y still
        // at 99 means the child was not placed.
        child.transform().setLocalPosition({7, 99, 2});
        child.SetActive(shown);
        return child;
    }

    engine::World world;
    UiRectTransform* list = nullptr;
    VerticalLayout* layout = nullptr;
};

TEST_F(VerticalLayoutTest, StacksChildrenWithPaddingAndSpacing) {
    auto& first = Child(20);
    auto& second = Child(30);
    layout->UpdateLayout();
    EXPECT_FLOAT_EQ(first.transform().localPosition().y, -10);
    // Padding, first child and spacing: 10 + 20 + 5 = 35 down. The height has padding at both
    // ends: 10 + 20 + 5 + 30 + 10 = 75.
    EXPECT_FLOAT_EQ(second.transform().localPosition().y, -35);
    EXPECT_FLOAT_EQ(second.transform().localPosition().x, 7);
    EXPECT_FLOAT_EQ(second.transform().localPosition().z, 2);
    EXPECT_FLOAT_EQ(layout->height(), 75);
    EXPECT_FLOAT_EQ(list->size().y, 75);
    EXPECT_FLOAT_EQ(list->size().x, 200);
}

TEST_F(VerticalLayoutTest, HiddenChildrenAndPlainObjectsTakeNoSpace) {
    auto& first = Child(20);
    auto& hidden = Child(50, false);
    world.CreateGameObject("decoration", &list->transform());
    auto& last = Child(30);
    layout->UpdateLayout();
    EXPECT_FLOAT_EQ(first.transform().localPosition().y, -10);
    EXPECT_FLOAT_EQ(hidden.transform().localPosition().y, 99);
    EXPECT_FLOAT_EQ(last.transform().localPosition().y, -35);
    EXPECT_FLOAT_EQ(layout->height(), 75);
}

TEST_F(VerticalLayoutTest, ShowItemScrollsPastTheShownChildrenBeforeIt) {
    Child(20);
    Child(50, false);
    Child(30);
    Child(40);
    struct Case {
        int num;
        float y;
    };
    // The number counts hidden children too, but they add no distance: items 1 and 2 both give 10
    // + 20 + 5 = 35. Item 3 adds 30 + 5, and a number past the end stops after the last child, at
    // 70 + 40 + 5 = 115.
    for (Case c : {Case{0, 10}, Case{1, 35}, Case{2, 35}, Case{3, 70}, Case{9, 115}}) {
        layout->ShowItem(c.num);
        EXPECT_FLOAT_EQ(list->anchoredPosition().y, c.y) << "item " << c.num;
    }
}

TEST_F(VerticalLayoutTest, InitOnStartLaysOutWhenTheObjectStarts) {
    auto& first = Child(20);
    layout->initOnStart = true;
    world.Frame();
    EXPECT_FLOAT_EQ(first.transform().localPosition().y, -10);
    EXPECT_FLOAT_EQ(layout->height(), 40);
}

} // namespace
} // namespace QuillonGames
