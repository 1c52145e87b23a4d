#include "platform/UiDrawList.h"

#include <algorithm>

#include "platform/Camera.h"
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

void AddGraphic(UiGraphic& graphic, const Clip& clip, const UiMask* mask, std::vector<UiDrawItem>& out) {
    UiDrawItem item;
    item.graphic = &graphic;
    UiRectTransform& rect = graphic.rectTransform();
    item.screenRect = rect.ScreenRect();
    item.screenScale = rect.ScreenScale();
    item.clipped = clip.on;
    item.clip = clip.rect;
    item.mask = mask;
    item.visible = !mask || mask->showMaskGraphic;
    Color drawn = graphic.DrawColor();
    for (UiShadow* effect : graphic.gameObject().GetComponents<UiShadow>()) {
        if (!effect->enabled()) continue;
        for (Vector2 offset : effect->Offsets())
            item.effects.push_back({offset * item.screenScale, effect->CopyColor(drawn), effect});
    }
    out.push_back(std::move(item));
}

void Visit(GameObject& object, Clip clip, std::vector<UiDrawItem>& out) {
    if (!object.activeInHierarchy() || object.destroying()) return;
    // Moving this object moves what the list holds.
    object.transform().SetFeedsUi();
    UiMask* mask = object.GetComponent<UiMask>();
    bool masking = mask && mask->enabled();
    for (UiGraphic* graphic : object.GetComponents<UiGraphic>())
        if (graphic->enabled()) AddGraphic(*graphic, clip, masking ? mask : nullptr, out);
    if (masking) {
        auto* rect = object.GetComponent<UiRectTransform>();
        Rect own = rect ? rect->ScreenRect() : Rect{};
        clip.rect = clip.on ? Intersect(clip.rect, own) : own;
        clip.on = true;
    }
    for (Transform* child : object.transform().children())
        Visit(child->gameObject(), clip, out);
}

std::vector<UiCanvas*> RootCanvases(World& world) {
    std::vector<UiCanvas*> canvases;
    for (UiCanvas* canvas : world.LiveOfType<UiCanvas>())
        if (canvas->IsRoot()) canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const UiCanvas* a, const UiCanvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

} // namespace

bool UiDrawItem::Contains(Vector2 screen) const {
    return screenRect.Contains(screen) && (!clipped || clip.Contains(screen));
}

std::vector<UiDrawItem> UiDrawList::Collect(World& world) {
    std::vector<UiDrawItem> items;
    for (UiCanvas* canvas : RootCanvases(world)) {
        canvas->Refresh();
        // A canvas under a plain object moves with it.
        for (Transform* above = canvas->transform().parent(); above; above = above->parent())
            above->SetFeedsUi();
        Visit(canvas->gameObject(), {}, items);
    }
    if (Camera* camera = world.mainCamera()) camera->transform().SetFeedsUi();
    return items;
}

UiDrawList::Key UiDrawList::CurrentKey() const {
    Key key;
    key.uiVersion = world_.uiVersion();
    key.screenWidth = world_.screen().width();
    key.screenHeight = world_.screen().height();
    key.camera = world_.mainCamera();
    key.cameraSize = key.camera ? key.camera->orthographicSize : 0;
    return key;
}

bool UiDrawList::CanvasOrderChanged() const {
    // Only read while no component came or went, so every canvas here still lives.
    return std::any_of(canvasOrders_.begin(), canvasOrders_.end(),
                       [](const auto& entry) { return entry.first->sortingOrder != entry.second; });
}

const std::vector<UiDrawItem>& UiDrawList::Items() {
    if (CurrentKey() == key_ && !CanvasOrderChanged()) return items_;
    items_ = Collect(world_);
    canvasOrders_.clear();
    for (UiCanvas* canvas : world_.LiveOfType<UiCanvas>())
        canvasOrders_.emplace_back(canvas, canvas->sortingOrder);
    // Taken after the build: placing the canvases may itself have moved elements.
    key_ = CurrentKey();
    ++builds_;
    return items_;
}

const std::vector<UiDrawItem>& UiDrawList::ItemsToDraw() {
    Items();
    for (UiDrawItem& item : items_) {
        if (item.mask) item.visible = item.mask->showMaskGraphic;
        if (item.effects.empty()) continue;
        Color drawn = item.graphic->DrawColor();
        for (UiEffectCopy& copy : item.effects)
            copy.color = copy.source->CopyColor(drawn);
    }
    return items_;
}

UiGraphic* UiDrawList::Raycast(const std::vector<UiDrawItem>& items, Vector2 screen) {
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->graphic->raycastTarget && it->Contains(screen)) return it->graphic;
    return nullptr;
}

} // namespace engine
