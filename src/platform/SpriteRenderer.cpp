#include "platform/SpriteRenderer.h"

#include <array>
#include <string_view>

#include "platform/GameObject.h"

namespace engine {

int SortingLayerIndex(const std::string& name) {
    static constexpr std::array<std::string_view, 6> kLayers = {"Background", "Default", "New Layer 1",
                                                                "Balls",      "Effects", "UI layer"};
    // Read for every drawable every frame: the length picks the one name that may match (only
    // "Default" and "Effects" share theirs), so at most one compare of the letters.
    size_t i = 0;
    while (i < kLayers.size() && kLayers[i].size() != name.size())
        ++i;
    if (i == 1 && name[0] == 'E') i = 4;
    return i < kLayers.size() && std::string_view(name) == kLayers[i] ? static_cast<int>(i) : 1;
}

bool Renderer::DrawsAfter(const Renderer& other) const {
    int layer = SortingLayerIndex(sortingLayerName), otherLayer = SortingLayerIndex(other.sortingLayerName);
    if (layer != otherLayer) return layer > otherLayer;
    if (sortingOrder != other.sortingOrder) return sortingOrder > other.sortingOrder;
    return gameObject().id() > other.gameObject().id();
}

Vector2 SpriteRenderer::WorldSize() const {
    if (!sprite) return {};
    Vector2 size = sprite->WorldSize();
    Vector3 scale = transform().lossyScale();
    return {size.x * scale.x, size.y * scale.y};
}

} // namespace engine
