#include "platform/sdl/SdlDrawOrder.h"

#include <algorithm>

#include "platform/LineRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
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

bool SdlDrawOrder::Before(const SdlDrawItem& a, const SdlDrawItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.objectId != b.objectId) return a.objectId < b.objectId;
    return PositionOnObject(a.component) < PositionOnObject(b.component);
}

std::vector<SdlDrawItem> SdlDrawOrder::Collect(const World& world) {
    std::vector<SdlDrawItem> items;
    CollectInto(world, items);
    return items;
}

void SdlDrawOrder::CollectInto(const World& world, std::vector<SdlDrawItem>& items) {
    items.clear();
    // The live index holds exactly the switched-on drawables of shown objects.
    for (Component* c : world.LiveList<SpriteRenderer>()) {
        auto* sprite = static_cast<SpriteRenderer*>(c);
        if (sprite->sprite)
            items.push_back({SdlDrawItem::Kind::Sprite, c, SortingLayerIndex(sprite->sortingLayerName),
                             sprite->sortingOrder, c->gameObject().id()});
    }
    for (Component* c : world.LiveList<LineRenderer>()) {
        auto* line = static_cast<LineRenderer*>(c);
        items.push_back({SdlDrawItem::Kind::Line, c, SortingLayerIndex(line->sortingLayerName),
                         line->sortingOrder, c->gameObject().id()});
    }
    for (Component* c : world.LiveList<ParticleSystem>()) {
        auto* particles = static_cast<ParticleSystem*>(c);
        if (particles->particleCount() > 0)
            items.push_back({SdlDrawItem::Kind::Particles, c, SortingLayerIndex(particles->sortingLayerName),
                             particles->sortingOrder, c->gameObject().id()});
    }
    std::sort(items.begin(), items.end(), Before);
}

} // namespace engine
