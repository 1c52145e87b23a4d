#pragma once
// Scales the picture on its object to a size in world units.

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace QuillonGames {

class SpriteSize : public engine::Behaviour {
public:
    /// One factor for both axes (scale.x), so the picture keeps its aspect.
    bool keepProportions = true;
    /// Wanted size in world units (SetWorldSize) or plain scale (SetSpriteSize).
    engine::Vector2 scale{1, 1};

    /// Scales the object so its sprite spans `scale` world units (its longer side, when keeping
    /// proportions); does nothing without a sprite.
    void SetWorldSize();
    /// Sets the object's scale to `scale` (scale.x on both axes when keeping proportions).
    void SetSpriteSize();
};

} // namespace QuillonGames
