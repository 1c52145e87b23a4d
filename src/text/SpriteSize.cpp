/*
 * Sets the object's local scale, either from its sprite's measured size or straight from the
 * wanted scale, with z at 1.
 */
#include "text/SpriteSize.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace QuillonGames {

void SpriteSize::SetWorldSize() {
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    if (!renderer || !renderer->sprite) return;
    engine::Vector2 size = renderer->sprite->WorldSize();
    if (size.x <= 0 || size.y <= 0) return;
    if (keepProportions) {
        // A 4 by 1 sprite with scale.x 2 gets the factor 0.5 and spans 2 by 0.5.
        float factor = scale.x / std::max(size.x, size.y);
        transform().setLocalScale({factor, factor, 1});
    } else {
        transform().setLocalScale({scale.x / size.x, scale.y / size.y, 1});
    }
}

void SpriteSize::SetSpriteSize() {
    transform().setLocalScale({scale.x, keepProportions ? scale.x : scale.y, 1});
}

} // namespace QuillonGames
