#include "platform/SpriteRenderer.h"

#include <array>
#include <string_view>

#include "platform/GameObject.h"

namespace engine {

int SortingLayerIndex(const std::string& name) {
    // Compared as views: most names differ in length, which costs nothing to see.
    static constexpr std::array<std::string_view, 6> kLayers = {"Background", "Default", "New Layer 1",
                                                                "Balls",      "Effects", "UI layer"};
    for (size_t i = 0; i < kLayers.size(); ++i)
        if (std::string_view(name) == kLayers[i]) return static_cast<int>(i);
    return 1;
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
