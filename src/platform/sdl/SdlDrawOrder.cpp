/*
 * Builds the back-to-front list of a world's drawables and keeps it between calls. Current
 * rebuilds the list and its branch numbers when the world's live change count has moved; otherwise
 * it returns the stored items with whatever was noted on them. PlaceVisits then reads layer and
 * order again for the items about to be drawn, and sorts the whole list when these no longer
 * ascend. Its indices refer to the list Current returned, so Current has to be called first.
 */
#include "platform/sdl/SdlDrawOrder.h"

#include <algorithm>

#include "platform/LineRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace engine {

namespace {

/// Position of a component on its object, for two drawings of one object.
long PositionOnObject(const Component* c) {
    const auto& all = c->gameObject().components();
    auto at = std::find_if(all.begin(), all.end(), [&](const auto& owned) { return owned.get() == c; });
    return static_cast<long>(at - all.begin());
}

} // namespace

// A strict ordering, as std::sort requires: an item never comes before itself. Layer outweighs
// order, so layer 1 with order 9 is drawn before layer 2 with order 0. The position on the object
// settles the last tie, because std::sort may swap equal items.
bool SdlDrawOrder::Before(const SdlDrawItem& a, const SdlDrawItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.objectId != b.objectId) return a.objectId < b.objectId;
    return PositionOnObject(a.component) < PositionOnObject(b.component);
}

std::vector<SdlDrawItem> SdlDrawOrder::Collect(const World& world) {
    std::vector<SdlDrawItem> items;
    CollectInto(world, items);
    // Erasing after the sort keeps the order of what remains. Branch numbers stay 0 in this list,
    // as only Rebranch assigns them.
    std::erase_if(items, [](const SdlDrawItem& item) { return !Draws(item); });
    return items;
}

bool SdlDrawOrder::Draws(const SdlDrawItem& item) {
    switch (item.kind) {
    case SdlDrawItem::Kind::Sprite:
        return static_cast<const SpriteRenderer*>(item.component)->sprite != nullptr;
    case SdlDrawItem::Kind::Particles:
        return static_cast<const ParticleSystem*>(item.component)->particleCount() > 0;
    case SdlDrawItem::Kind::Line:
        break;
    }
    return true;
}

namespace {

// The cast is unchecked, so item.kind must name the component's real type; Add sets the two
// together.
template <class T> void Place(SdlDrawItem& item) {
    auto* drawable = static_cast<const T*>(item.component);
    item.layer = SortingLayerIndex(drawable->sortingLayerName);
    item.order = drawable->sortingOrder;
}

void Place(SdlDrawItem& item) {
    switch (item.kind) {
    case SdlDrawItem::Kind::Sprite:
        return Place<SpriteRenderer>(item);
    case SdlDrawItem::Kind::Line:
        return Place<LineRenderer>(item);
    case SdlDrawItem::Kind::Particles:
        return Place<ParticleSystem>(item);
    }
}

void Add(const std::vector<Component*>& live, SdlDrawItem::Kind kind, std::vector<SdlDrawItem>& items) {
    for (Component* c : live) {
        SdlDrawItem& item = items.emplace_back();
        item.kind = kind;
        item.component = c;
        item.transform = &c->transform();
        item.objectId = c->gameObject().id();
        Place(item);
    }
}

} // namespace

void SdlDrawOrder::CollectInto(const World& world, std::vector<SdlDrawItem>& items) {
    items.clear();
    // The live index holds exactly the switched-on drawables of shown objects; those with
    // nothing to draw yet stay listed, as they may get something without being switched.
    Add(world.LiveList<SpriteRenderer>(), SdlDrawItem::Kind::Sprite, items);
    Add(world.LiveList<LineRenderer>(), SdlDrawItem::Kind::Line, items);
    Add(world.LiveList<ParticleSystem>(), SdlDrawItem::Kind::Particles, items);
    std::sort(items.begin(), items.end(), Before);
}

std::vector<SdlDrawItem>& SdlDrawOrder::Current(const World& world) {
    // liveChanges_ starts at the largest 64-bit value, so the first call builds the list.
    if (world.liveChanges() != liveChanges_) {
        CollectInto(world, items_);
        // CollectInto makes new items whose branch is 0, so they must be numbered again before the
        // list is handed out.
        Rebranch();
        liveChanges_ = world.liveChanges();
    }
    return items_;
}

const Transform& SdlDrawOrder::Top(const Transform& transform) {
    const Transform* top = &transform;
    while (top->parent())
        top = top->parent();
    return *top;
}

void SdlDrawOrder::Rebranch() {
    branches_.clear();
    for (SdlDrawItem& item : items_) {
        GameObject& top = Top(*item.transform).gameObject();
        // Drawables of one branch mostly come one after the other.
        auto at = std::find_if(branches_.rbegin(), branches_.rend(),
                               [&](const Ref<GameObject>& branch) { return branch.Raw() == &top; });
        if (at == branches_.rend()) {
            item.branch = static_cast<std::uint32_t>(branches_.size());
            branches_.emplace_back(top);
        } else {
            // The search runs from the back, so the distance is turned into a forward index: with
            // 3 branches and a match on the last, rend() - at is 3 and the index is 2.
            item.branch = static_cast<std::uint32_t>(branches_.rend() - at - 1);
        }
    }
}

bool SdlDrawOrder::PlaceVisits(const std::vector<std::uint32_t>& visits) {
    // Items the frame passes over keep their places as last read: what they say now matters
    // only once they are drawn, and then they are read here.
    const SdlDrawItem* last = nullptr;
    bool inOrder = true;
    for (std::uint32_t i : visits) {
        SdlDrawItem& item = items_[i];
        Place(item);
        // An index listed twice in a row also counts as out of order and leads to a full sort.
        if (last && !Before(*last, item)) inOrder = false;
        last = &item;
    }
    if (inOrder) return true;
    // Items that were not visited may hold outdated layers, and the sort compares them too, so
    // every one is read first.
    for (SdlDrawItem& item : items_)
        Place(item);
    // Whole items move, so their branch numbers and noted poses go with them and branches_ still
    // fits.
    std::sort(items_.begin(), items_.end(), Before);
    return false;
}

} // namespace engine
