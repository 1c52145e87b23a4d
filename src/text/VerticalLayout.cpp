/*
 * Both operations walk the children in order with the same running offset, counting just the
 * active ones that have a UiRectTransform. Positions are written only when UpdateLayout is called,
 * so a child shown, hidden or resized later needs another call.
 */
#include "text/VerticalLayout.h"

#include "platform/GameObject.h"

namespace QuillonGames {

using engine::UiRectTransform;

void VerticalLayout::Start() {
    if (initOnStart) UpdateLayout();
}

UiRectTransform* VerticalLayout::Rect() {
    if (!rectTransform) rectTransform = GetComponent<UiRectTransform>();
    return rectTransform.Get();
}

UiRectTransform* VerticalLayout::ShownPanel(engine::Transform& child) {
    engine::GameObject& object = child.gameObject();
    return object.activeSelf() ? object.GetComponent<UiRectTransform>() : nullptr;
}

void VerticalLayout::UpdateLayout() {
    float offset = padding;
    for (engine::Transform* child : transform().children()) {
        UiRectTransform* panel = ShownPanel(*child);
        if (!panel) continue;
        engine::Vector3 p = child->localPosition();
        child->setLocalPosition({p.x, -offset, p.z});
        offset += panel->rect().height + spacing;
    }
    // The last child's spacing is taken back. With padding 10, spacing 5 and heights 20 and 30 the
    // offset runs 10, 35, 70 and the height is 75.
    height_ = offset - spacing + padding;
    if (UiRectTransform* own = Rect())
        own->SetSizeWithCurrentAnchors(UiRectTransform::Axis::Vertical, height_);
}

void VerticalLayout::ShowItem(int num) {
    float offset = padding;
    const auto& children = transform().children();
    // A `num` past the end stops after the last child.
    for (int i = 0; i < num && i < static_cast<int>(children.size()); ++i)
        if (UiRectTransform* panel = ShownPanel(*children[i])) offset += panel->rect().height + spacing;
    UiRectTransform* own = Rect();
    if (!own) return;
    own->setAnchoredPosition({own->anchoredPosition().x, offset});
}

} // namespace QuillonGames
