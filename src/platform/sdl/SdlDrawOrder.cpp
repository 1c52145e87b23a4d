#include "platform/sdl/SdlDrawOrder.h"

#include <algorithm>

#include "platform/LineRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"

namespace engine {

bool SdlDrawOrder::Before(const SdlDrawItem& a, const SdlDrawItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.objectId < b.objectId;
}

std::vector<SdlDrawItem> SdlDrawOrder::Collect(const World& world) {
    std::vector<SdlDrawItem> items;
    for (GameObject* object : world.AllObjects()) {
        if (!object->activeInHierarchy() || object->destroying()) continue;
        for (const auto& component : object->components()) {
            Component* c = component.get();
            if (c->removed() || !c->enabled()) continue;
            SdlDrawItem item{SdlDrawItem::Kind::Sprite, c, 0, 0, object->id()};
            if (auto* sprite = dynamic_cast<SpriteRenderer*>(c)) {
                if (!sprite->sprite) continue;
                item.layer = SortingLayerIndex(sprite->sortingLayerName);
                item.order = sprite->sortingOrder;
            } else if (auto* line = dynamic_cast<LineRenderer*>(c)) {
                item.kind = SdlDrawItem::Kind::Line;
                item.layer = SortingLayerIndex(line->sortingLayerName);
                item.order = line->sortingOrder;
            } else if (auto* particles = dynamic_cast<ParticleSystem*>(c)) {
                if (particles->particleCount() == 0) continue;
                item.kind = SdlDrawItem::Kind::Particles;
                item.layer = SortingLayerIndex(particles->sortingLayerName);
                item.order = particles->sortingOrder;
            } else {
                continue;
            }
            items.push_back(item);
        }
    }
    std::stable_sort(items.begin(), items.end(), Before);
    return items;
}

} // namespace engine
