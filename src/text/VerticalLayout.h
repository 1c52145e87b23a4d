#pragma once
// Stacks the shown child panels from the top down and makes its own panel as tall as the stack.

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/UiRectTransform.h"

namespace QuillonGames {

class VerticalLayout : public engine::Behaviour {
public:
    /// Space above the first and below the last child.
    float padding = 0;
    /// Space between two children.
    float spacing = 0;
    /// Lays the children out when the object starts.
    bool initOnStart = false;

    void Start() override;

    /// Places every shown child panel below the one before it and resizes this panel to fit.
    void UpdateLayout();
    /// Scrolls this panel so that child number `num` (a child index) is at its top.
    void ShowItem(int num);
    /// Content height found by the last UpdateLayout.
    float height() const { return height_; }

private:
    engine::UiRectTransform* Rect();
    /// The child's panel when the child is shown and has one.
    static engine::UiRectTransform* ShownPanel(engine::Transform& child);

    engine::Ref<engine::UiRectTransform> rectTransform;
    float height_ = 0;
};

} // namespace QuillonGames
