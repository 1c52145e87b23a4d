#pragma once
// Draws a sprite at its object's transform. Drawing goes by sorting layer, then drawing order
// (higher in front), then creation order.

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Sprite.h"
#include "platform/SpritePicture.h"

namespace engine {

/// Sorting layers from back to front.
int SortingLayerIndex(const std::string& name);

class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    /// True when this renderer draws after (in front of) `other`.
    bool DrawsAfter(const Renderer& other) const;
};

class SpriteRenderer : public Renderer {
public:
    SpritePicture sprite{*this};
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    /// World size of the drawn sprite (sprite size × object scale); zero without sprite.
    Vector2 WorldSize() const;
};

} // namespace engine
