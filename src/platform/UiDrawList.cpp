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

/// The effect copies of the effects on the graphic's object, for a graphic whose rectangle is placed.
void FindEffects(UiDrawItem& item) {
    item.effects.clear();
    Color drawn = item.graphic->DrawColor();
    item.graphic->gameObject().ForEachComponent<UiShadow>([&](UiShadow& effect) {
        if (!effect.enabled()) return;
        for (Vector2 offset : effect.Offsets())
            item.effects.push_back({offset * item.screenScale, effect.CopyColor(drawn), &effect});
    });
}

/// The copies again for the effects the item was listed with, while none came or went.
void PlaceEffects(UiDrawItem& item) {
    Color drawn = item.graphic->DrawColor();
    for (size_t i = 0; i < item.effects.size();) {
        const UiShadow& effect = *item.effects[i].source;
        std::vector<Vector2> offsets = effect.Offsets();
        size_t end = i;
        while (end < item.effects.size() && item.effects[end].source == &effect)
            ++end;
        if (offsets.size() != end - i) return FindEffects(item);
        for (Vector2 offset : offsets)
            item.effects[i++] = {offset * item.screenScale, effect.CopyColor(drawn), &effect};
    }
}

void PlaceClipOf(UiDrawItem& item, int clip, const Layout& layout) {
    item.clipped = clip >= 0;
    item.clip = item.clipped ? layout.clips[static_cast<size_t>(clip)].screen : Rect{};
}

/// Screen rectangle, scale, clip and effect copies: all that moves with the element. With
/// `listed`, the element keeps the effects it has.
void Place(UiDrawItem& item, int clip, const Layout& layout, bool listed) {
    UiRectTransform::Placement placed = item.graphic->rectTransform().ScreenPlacement();
    item.screenRect = placed.screenRect;
    item.screenScale = placed.screenScale;
    PlaceClipOf(item, clip, layout);
    if (listed)
        PlaceEffects(item);
    else
        FindEffects(item);
}

using Branch = UiDrawList::Branch;
using Wait = UiDrawList::Wait;

std::uint32_t Count(size_t size) {
    return static_cast<std::uint32_t>(size);
}

/// The last list, for a build that takes over what did not change since it was placed.
struct Earlier {
    Layout* layout = nullptr;
    std::uint64_t placedAt = 0;
    std::uint64_t shapesSeen = 0;

    /// The branches of one object's children in the last list (or of the root canvases), in
    /// the order they were visited; `next` is where the next one is looked for first.
    struct Siblings {
        std::uint32_t first = 0, end = 0, next = 0;
    };
    Siblings Roots() const { return {0, layout ? Count(layout->branches.size()) : 0, 0}; }
    Siblings Below(const Branch* branch) const {
        if (!branch) return {};
        auto at = Count(static_cast<size_t>(branch - layout->branches.data()) + 1);
        return {at, branch->branchEnd, at};
    }
    /// The object's branch among the siblings; nullptr when it was not visited there.
    const Branch* Of(const GameObject& object, Siblings& siblings) const {
        // Children keep their order, so the search mostly ends at its first look.
        for (std::uint32_t pass = 0; pass < 2; ++pass) {
            std::uint32_t from = pass == 0 ? siblings.next : siblings.first;
            std::uint32_t to = pass == 0 ? siblings.end : siblings.next;
            for (std::uint32_t i = from; i < to; i = layout->branches[i].branchEnd) {
                const Branch& branch = layout->branches[i];
                if (branch.object != &object) continue;
                siblings.next = branch.branchEnd;
                // An object made where a destroyed one was is another object.
                return branch.id == object.id() ? &branch : nullptr;
            }
        }
        return nullptr;
    }
    /// Nothing at or below the object changed, came or went, and nothing above it moved or
    /// changed shape: its branch holds what it held.
    bool Unchanged(const GameObject& object) const {
        const Transform& t = object.transform();
        return !t.ChangedWithinSince(placedAt) && !t.ChangedSince(placedAt) && !t.ReshapedSince(shapesSeen);
    }
    /// The clip cut the branch in the same place: the same mask object at the same rectangle.
    bool SameClip(const Branch& branch, int clip, const Layout& now) const {
        if ((branch.clipIn < 0) != (clip < 0)) return false;
        if (clip < 0) return true;
        const UiDrawList::ClipArea& was = layout->clips[static_cast<size_t>(branch.clipIn)];
        const UiDrawList::ClipArea& is = now.clips[static_cast<size_t>(clip)];
        return was.owner == is.owner && was.screen == is.screen;
    }
    /// The graphic's item in the object's branch when it did not move.
    const UiDrawItem* Unmoved(const Branch& branch, const UiGraphic& graphic) const {
        const Transform& t = graphic.transform();
        if (t.ChangedSince(placedAt) || t.ReshapedSince(shapesSeen)) return nullptr;
        for (std::uint32_t i = branch.itemBegin; i < branch.ownItemEnd; ++i)
            if (layout->items[i].graphic == &graphic)
                return layout->itemWaits[i] == Wait::None ? &layout->items[i] : nullptr;
        return nullptr;
    }
};

void PlaceClip(Layout& layout, size_t index) {
    UiDrawList::ClipArea& area = layout.clips[index];
    Rect own = OwnRect(*area.owner);
    area.screen =
        area.parent < 0 ? own : Intersect(layout.clips[static_cast<size_t>(area.parent)].screen, own);
}

/// Moves a branch of the last list that did not change into the new one, cut by `clip`.
void TakeOver(const Branch& branch, int clip, Layout& layout, Layout& last) {
    std::int64_t itemShift = static_cast<std::int64_t>(layout.items.size()) - branch.itemBegin;
    std::int64_t clipShift = static_cast<std::int64_t>(layout.clips.size()) - branch.clipBegin;
    std::int64_t branchShift = static_cast<std::int64_t>(layout.branches.size()) -
                               static_cast<std::int64_t>(&branch - last.branches.data());
    // Areas from within the branch move with it; the one above is the new list's.
    auto moved = [&](int index) {
        if (index == branch.clipIn) return clip;
        return index < 0 ? index : static_cast<int>(index + clipShift);
    };
    for (std::uint32_t i = branch.clipBegin; i < branch.clipEnd; ++i) {
        UiDrawList::ClipArea area = last.clips[i];
        area.parent = moved(area.parent);
        layout.clips.push_back(area);
    }
    for (std::uint32_t i = branch.itemBegin; i < branch.itemEnd; ++i) {
        layout.items.push_back(std::move(last.items[i]));
        layout.itemClips.push_back(moved(last.itemClips[i]));
        layout.itemObjects.push_back(last.itemObjects[i]);
        layout.itemWaits.push_back(last.itemWaits[i]);
        if (last.itemWaits[i] != Wait::None) ++layout.waiting;
    }
    auto first = last.branches.begin() + (&branch - last.branches.data());
    auto end = last.branches.begin() + branch.branchEnd;
    for (auto it = first; it != end; ++it) {
        Branch copy = *it;
        copy.clipIn = moved(copy.clipIn);
        copy.ownClip = moved(copy.ownClip);
        copy.itemBegin = Count(copy.itemBegin + itemShift);
        copy.ownItemEnd = Count(copy.ownItemEnd + itemShift);
        copy.itemEnd = Count(copy.itemEnd + itemShift);
        copy.clipBegin = Count(copy.clipBegin + clipShift);
        copy.clipEnd = Count(copy.clipEnd + clipShift);
        copy.branchEnd = Count(copy.branchEnd + branchShift);
        layout.branches.push_back(copy);
    }
}

/// Lists the graphics of a hierarchy depth first.
struct Builder {
    Layout& layout;
    const Earlier& earlier;
    /// False: graphics that catch no pointer wait to be placed.
    bool placeAll;

    void Visit(GameObject& object, int clip, Earlier::Siblings& siblings) {
        if (!object.activeInHierarchy() || object.destroying()) return;
        const Branch* was = earlier.layout ? earlier.Of(object, siblings) : nullptr;
        if (was && earlier.Unchanged(object) && earlier.SameClip(*was, clip, layout))
            return TakeOver(*was, clip, layout, *earlier.layout);
        // Moving this object moves what the list holds.
        object.transform().SetFeedsUi();
        size_t at = layout.branches.size();
        layout.branches.push_back({&object, object.id(), clip, -1, Count(layout.items.size()), 0, 0,
                                   Count(layout.clips.size()), 0, 0});
        UiMask* mask = object.GetComponent<UiMask>();
        bool masking = mask && mask->enabled();
        object.ForEachComponent<UiGraphic>([&](UiGraphic& graphic) {
            if (graphic.enabled()) List(graphic, was, clip, masking ? mask : nullptr);
        });
        layout.branches[at].ownItemEnd = Count(layout.items.size());
        if (masking) {
            layout.clips.push_back({&object, clip, {}});
            clip = static_cast<int>(layout.clips.size() - 1);
            layout.branches[at].ownClip = clip;
            PlaceClip(layout, static_cast<size_t>(clip));
        }
        Earlier::Siblings below = earlier.Below(was);
        for (Transform* child : object.transform().children())
            Visit(child->gameObject(), clip, below);
        Branch& branch = layout.branches[at];
        branch.itemEnd = Count(layout.items.size());
        branch.clipEnd = Count(layout.clips.size());
        branch.branchEnd = Count(layout.branches.size());
    }

    void List(UiGraphic& graphic, const Branch* was, int clip, const UiMask* mask) {
        UiDrawItem& item = layout.items.emplace_back();
        item.graphic = &graphic;
        item.mask = mask;
        item.visible = !mask || mask->showMaskGraphic;
        Wait wait = Wait::None;
        if (const UiDrawItem* kept = was ? earlier.Unmoved(*was, graphic) : nullptr) {
            item.screenRect = kept->screenRect;
            item.screenScale = kept->screenScale;
            PlaceClipOf(item, clip, layout);
            FindEffects(item);
        } else if (placeAll || graphic.raycastTarget) {
            Place(item, clip, layout, false);
        } else {
            // Only drawing needs where a graphic that catches no pointer stands.
            wait = Wait::Unplaced;
            ++layout.waiting;
        }
        layout.itemClips.push_back(clip);
        layout.itemObjects.push_back(graphic.gameObject().id());
        layout.itemWaits.push_back(wait);
    }
};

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
    Layout layout;
    Build(world, nullptr, 0, 0, true, layout);
    return std::move(layout.items);
}

void UiDrawList::Build(World& world, Layout* last, std::uint64_t lastPlaced, std::uint64_t lastShapes,
                       bool placeAll, Layout& layout) {
    // Emptied, keeping its room.
    layout.items.clear();
    layout.clips.clear();
    layout.itemClips.clear();
    layout.itemObjects.clear();
    layout.itemWaits.clear();
    layout.waiting = 0;
    layout.branches.clear();
    layout.roots = RootCanvases(world);
    for (UiCanvas* canvas : layout.roots)
        canvas->Refresh();
    // Rectangles placed before stand where nothing moved or changed shape, while the camera stood.
    Camera* camera = world.mainCamera();
    bool keep = last && !(camera && camera->transform().ChangedSince(lastPlaced));
    Earlier earlier{keep ? last : nullptr, lastPlaced, lastShapes};
    Builder builder{layout, earlier, placeAll};
    Earlier::Siblings roots = earlier.Roots();
    for (UiCanvas* canvas : layout.roots) {
        // A canvas under a plain object moves with it.
        for (Transform* above = canvas->transform().parent(); above; above = above->parent())
            above->SetFeedsUi();
        builder.Visit(canvas->gameObject(), -1, roots);
    }
    if (camera) camera->transform().SetFeedsUi();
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

std::uint64_t UiDrawList::UpdateForHits() {
    Update();
    return changes_;
}

void UiDrawList::Update() {
    if (Key now = CurrentKey(); !(now == key_) || CanvasOrderChanged())
        Rebuild(now.SameView(key_));
    else if (world_.uiMoves() != movesSeen_)
        PlaceMoved();
}

void UiDrawList::Rebuild(bool keepPlaced) {
    Build(world_, keepPlaced ? &layout_ : nullptr, placedAt_, shapesSeen_, false, spare_);
    std::swap(layout_, spare_);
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

bool UiDrawList::PlaceMovedIn(const Branch& branch, bool all) {
    for (size_t i = branch.clipBegin; i < branch.clipEnd; ++i)
        if (all || layout_.clips[i].owner->transform().ChangedSince(placedAt_)) PlaceClip(layout_, i);
    bool hits = false;
    for (size_t i = branch.itemBegin; i < branch.itemEnd; ++i) {
        UiDrawItem& item = layout_.items[i];
        if (!all && !item.graphic->transform().ChangedSince(placedAt_)) continue;
        Wait& wait = layout_.itemWaits[i];
        if (item.graphic->raycastTarget) {
            Place(item, layout_.itemClips[i], layout_, wait != Wait::Unplaced);
            if (wait != Wait::None) --layout_.waiting;
            wait = Wait::None;
            hits = true;
        } else if (wait == Wait::None) {
            wait = Wait::Moved;
            ++layout_.waiting;
        }
    }
    return hits;
}

void UiDrawList::PlaceMoved() {
    // The camera may have moved a canvas; the list is still whole, as nothing came or went.
    for (UiCanvas* canvas : layout_.roots)
        canvas->Refresh();
    if (!(CurrentKey() == key_)) return Rebuild(false);
    // Every element is seen through the camera: when it moved, everything did.
    Camera* camera = world_.mainCamera();
    bool all = camera && camera->transform().ChangedSince(placedAt_);
    bool hits = false;
    // Each root canvas's branch, passed over whole where nothing in it or above it moved.
    for (size_t at = 0; at < layout_.branches.size(); at = layout_.branches[at].branchEnd) {
        const Branch& root = layout_.branches[at];
        const Transform& t = root.object->transform();
        if (all || t.ChangedWithinSince(placedAt_) || t.ChangedSince(placedAt_))
            hits |= PlaceMovedIn(root, all);
    }
    movesSeen_ = world_.uiMoves();
    placedAt_ = world_.transformVersion();
    if (hits) ++changes_;
}

void UiDrawList::PlaceWaiting(size_t i) {
    Wait& wait = layout_.itemWaits[i];
    Place(layout_.items[i], layout_.itemClips[i], layout_, wait == Wait::Moved);
    wait = Wait::None;
    --layout_.waiting;
}

const std::vector<UiDrawItem>& UiDrawList::ItemsToDraw() {
    Update();
    for (size_t i = 0; layout_.waiting > 0 && i < layout_.items.size(); ++i)
        if (layout_.itemWaits[i] != Wait::None) PlaceWaiting(i);
    for (UiDrawItem& item : layout_.items) {
        if (item.mask) item.visible = item.mask->showMaskGraphic;
        if (item.effects.empty()) continue;
        Color drawn = item.graphic->DrawColor();
        for (UiEffectCopy& copy : item.effects)
            copy.color = copy.source->CopyColor(drawn);
    }
    return layout_.items;
}

UiGraphic* UiDrawList::Raycast(Vector2 screen) {
    Update();
    for (size_t i = layout_.items.size(); i-- > 0;) {
        UiDrawItem& item = layout_.items[i];
        if (!item.graphic->raycastTarget) continue;
        // It was made to catch the pointer while it waited to be placed.
        if (layout_.itemWaits[i] != Wait::None) PlaceWaiting(i);
        if (item.Contains(screen)) return item.graphic;
    }
    return nullptr;
}

} // namespace engine
