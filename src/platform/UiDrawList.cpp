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

using Layout = UiDrawList::Layout;

Rect OwnRect(const GameObject& object) {
    auto* rect = object.GetComponent<UiRectTransform>();
    return rect ? rect->ScreenRect() : Rect{};
}

/// The clip and the effect copies, for a graphic whose rectangle is placed.
void PlaceAround(UiDrawItem& item, int clip, const Layout& layout) {
    item.clipped = clip >= 0;
    item.clip = item.clipped ? layout.clips[static_cast<size_t>(clip)].screen : Rect{};
    item.effects.clear();
    Color drawn = item.graphic->DrawColor();
    item.graphic->gameObject().ForEachComponent<UiShadow>([&](UiShadow& effect) {
        if (!effect.enabled()) return;
        for (Vector2 offset : effect.Offsets())
            item.effects.push_back({offset * item.screenScale, effect.CopyColor(drawn), &effect});
    });
}

/// Screen rectangle, scale, clip and effect copies: all that moves with the element.
void Place(UiDrawItem& item, int clip, const Layout& layout) {
    UiRectTransform& rect = item.graphic->rectTransform();
    item.screenRect = rect.ScreenRect();
    item.screenScale = rect.ScreenScale();
    PlaceAround(item, clip, layout);
}

/// The last list, for a build that may keep the rectangles of the graphics that did not move.
struct Earlier {
    const Layout* layout = nullptr;
    std::uint64_t placedAt = 0;
    std::uint64_t shapesSeen = 0;
    /// Its items by graphic.
    std::vector<std::pair<const UiGraphic*, size_t>> byGraphic;

    Earlier(const Layout* last, std::uint64_t placed, std::uint64_t shapes)
        : layout(last), placedAt(placed), shapesSeen(shapes) {
        if (!layout) return;
        for (size_t i = 0; i < layout->items.size(); ++i)
            byGraphic.emplace_back(layout->items[i].graphic, i);
        std::sort(byGraphic.begin(), byGraphic.end());
    }
    /// The graphic's item of the last list when the graphic is the same and did not move.
    const UiDrawItem* Unmoved(const UiGraphic& graphic) const {
        auto it = std::lower_bound(byGraphic.begin(), byGraphic.end(), std::make_pair(&graphic, size_t{0}));
        if (it == byGraphic.end() || it->first != &graphic) return nullptr;
        // A graphic made where a destroyed one was is a graphic of another object.
        if (layout->itemObjects[it->second] != graphic.gameObject().id()) return nullptr;
        const Transform& t = graphic.transform();
        if (t.ChangedSince(placedAt) || t.ReshapedSince(shapesSeen)) return nullptr;
        return &layout->items[it->second];
    }
};

void PlaceClip(Layout& layout, size_t index) {
    UiDrawList::ClipArea& area = layout.clips[index];
    Rect own = OwnRect(*area.owner);
    area.screen =
        area.parent < 0 ? own : Intersect(layout.clips[static_cast<size_t>(area.parent)].screen, own);
}

void Visit(GameObject& object, int clip, Layout& layout, const Earlier& earlier) {
    if (!object.activeInHierarchy() || object.destroying()) return;
    // Moving this object moves what the list holds.
    object.transform().SetFeedsUi();
    UiMask* mask = object.GetComponent<UiMask>();
    bool masking = mask && mask->enabled();
    object.ForEachComponent<UiGraphic>([&](UiGraphic& graphic) {
        if (!graphic.enabled()) return;
        UiDrawItem& item = layout.items.emplace_back();
        item.graphic = &graphic;
        item.mask = masking ? mask : nullptr;
        item.visible = !masking || mask->showMaskGraphic;
        if (const UiDrawItem* was = earlier.layout ? earlier.Unmoved(graphic) : nullptr) {
            item.screenRect = was->screenRect;
            item.screenScale = was->screenScale;
            PlaceAround(item, clip, layout);
        } else {
            Place(item, clip, layout);
        }
        layout.itemClips.push_back(clip);
        layout.itemObjects.push_back(object.id());
    });
    if (masking) {
        layout.clips.push_back({&object, clip, {}});
        clip = static_cast<int>(layout.clips.size() - 1);
        PlaceClip(layout, static_cast<size_t>(clip));
    }
    for (Transform* child : object.transform().children())
        Visit(child->gameObject(), clip, layout, earlier);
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
    return Build(world, nullptr, 0, 0).items;
}

UiDrawList::Layout UiDrawList::Build(World& world, const Layout* last, std::uint64_t lastPlaced,
                                     std::uint64_t lastShapes) {
    Layout layout;
    layout.roots = RootCanvases(world);
    for (UiCanvas* canvas : layout.roots)
        canvas->Refresh();
    // Rectangles placed before stand where nothing moved or changed shape, while the camera stood.
    Camera* camera = world.mainCamera();
    bool keep = last && !(camera && camera->transform().ChangedSince(lastPlaced));
    Earlier earlier(keep ? last : nullptr, lastPlaced, lastShapes);
    for (UiCanvas* canvas : layout.roots) {
        // A canvas under a plain object moves with it.
        for (Transform* above = canvas->transform().parent(); above; above = above->parent())
            above->SetFeedsUi();
        Visit(canvas->gameObject(), -1, layout, earlier);
    }
    if (camera) camera->transform().SetFeedsUi();
    return layout;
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
    if (Key now = CurrentKey(); !(now == key_) || CanvasOrderChanged())
        Rebuild(now.SameView(key_));
    else if (world_.uiMoves() != movesSeen_)
        PlaceMoved();
    return layout_.items;
}

void UiDrawList::Rebuild(bool keepPlaced) {
    layout_ = Build(world_, keepPlaced ? &layout_ : nullptr, placedAt_, shapesSeen_);
    canvasOrders_.clear();
    for (UiCanvas* canvas : world_.LiveOfType<UiCanvas>())
        canvasOrders_.emplace_back(canvas, canvas->sortingOrder);
    // Taken after the build: placing the canvases may itself have moved elements.
    key_ = CurrentKey();
    shapesSeen_ = world_.uiShapes();
    movesSeen_ = world_.uiMoves();
    placedAt_ = world_.transformVersion();
    ++builds_;
    ++changes_;
}

void UiDrawList::PlaceMoved() {
    // The camera may have moved a canvas; the list is still whole, as nothing came or went.
    for (UiCanvas* canvas : layout_.roots)
        canvas->Refresh();
    if (!(CurrentKey() == key_)) return Rebuild(false);
    // Every element is seen through the camera: when it moved, everything did.
    Camera* camera = world_.mainCamera();
    bool all = camera && camera->transform().ChangedSince(placedAt_);
    for (size_t i = 0; i < layout_.clips.size(); ++i)
        if (all || layout_.clips[i].owner->transform().ChangedSince(placedAt_)) PlaceClip(layout_, i);
    for (size_t i = 0; i < layout_.items.size(); ++i) {
        UiDrawItem& item = layout_.items[i];
        if (all || item.graphic->transform().ChangedSince(placedAt_))
            Place(item, layout_.itemClips[i], layout_);
    }
    movesSeen_ = world_.uiMoves();
    placedAt_ = world_.transformVersion();
    ++changes_;
}

const std::vector<UiDrawItem>& UiDrawList::ItemsToDraw() {
    Items();
    for (UiDrawItem& item : layout_.items) {
        if (item.mask) item.visible = item.mask->showMaskGraphic;
        if (item.effects.empty()) continue;
        Color drawn = item.graphic->DrawColor();
        for (UiEffectCopy& copy : item.effects)
            copy.color = copy.source->CopyColor(drawn);
    }
    return layout_.items;
}

UiGraphic* UiDrawList::Raycast(const std::vector<UiDrawItem>& items, Vector2 screen) {
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->graphic->raycastTarget && it->Contains(screen)) return it->graphic;
    return nullptr;
}

} // namespace engine
