#include "platform/UiDrawList.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/UiCanvas.h"
#include "platform/UiGraphic.h"
#include "platform/UiMask.h"
#include "platform/UiRectTransform.h"
#include "platform/UiShadow.h"
#include "platform/World.h"

namespace engine {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Clip {
    bool on = false;
    Rect rect;
};

void AddGraphic(UiGraphic& graphic, const Clip& clip, bool visible, std::vector<UiDrawItem>& out) {
    UiDrawItem item;
    item.graphic = &graphic;
    UiRectTransform& rect = graphic.rectTransform();
    item.screenRect = rect.ScreenRect();
    item.screenScale = rect.ScreenScale();
    item.clipped = clip.on;
    item.clip = clip.rect;
    item.visible = visible;
    Color drawn = graphic.DrawColor();
    for (UiShadow* effect : graphic.gameObject().GetComponents<UiShadow>()) {
        if (!effect->enabled()) continue;
        for (Vector2 offset : effect->Offsets())
            item.effects.push_back({offset * item.screenScale, effect->CopyColor(drawn)});
    }
    out.push_back(std::move(item));
}

void Visit(GameObject& object, Clip clip, std::vector<UiDrawItem>& out) {
    if (!object.activeInHierarchy() || object.destroying()) return;
    UiMask* mask = object.GetComponent<UiMask>();
    bool masking = mask && mask->enabled();
    for (UiGraphic* graphic : object.GetComponents<UiGraphic>())
        if (graphic->enabled()) AddGraphic(*graphic, clip, !masking || mask->showMaskGraphic, out);
    if (masking) {
        Rect own = object.GetComponent<UiRectTransform>()
                       ? object.GetComponent<UiRectTransform>()->ScreenRect()
                       : Rect{};
        clip.rect = clip.on ? Intersect(clip.rect, own) : own;
        clip.on = true;
    }
    for (Transform* child : object.transform().children())
        Visit(child->gameObject(), clip, out);
}

} // namespace

bool UiDrawItem::Contains(Vector2 screen) const {
    return screenRect.Contains(screen) && (!clipped || clip.Contains(screen));
}

std::vector<UiDrawItem> UiDrawList::Collect(World& world) {
    std::vector<UiCanvas*> canvases;
    for (UiCanvas* canvas : world.LiveOfType<UiCanvas>())
        if (canvas->IsRoot()) canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const UiCanvas* a, const UiCanvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<UiDrawItem> items;
    for (UiCanvas* canvas : canvases) {
        canvas->Refresh();
        Visit(canvas->gameObject(), {}, items);
    }
    return items;
}

UiGraphic* UiDrawList::Raycast(const std::vector<UiDrawItem>& items, Vector2 screen) {
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->graphic->raycastTarget && it->Contains(screen)) return it->graphic;
    return nullptr;
}

} // namespace engine
