#pragma once
// Every graphic of every shown root canvas in drawing order (back to front): canvases by their
// sorting order, then the hierarchy depth first. The window draws this list; the event system
// walks it from the front to find what the pointer is over.

#include <vector>

#include "platform/Math.h"

namespace engine {

class UiGraphic;
class World;

struct UiEffectCopy {
    /// Screen pixels.
    Vector2 offset;
    Color color;
};

struct UiDrawItem {
    UiGraphic* graphic = nullptr;
    /// Screen pixels, lower-left origin.
    Rect screenRect;
    /// Screen pixels per canvas unit.
    float screenScale = 1;
    /// Masks above the graphic: it shows only inside `clip`.
    bool clipped = false;
    Rect clip;
    /// False for a mask that hides its own graphic.
    bool visible = true;
    /// Shadow and outline copies, drawn before the graphic.
    std::vector<UiEffectCopy> effects;

    /// The point is inside the graphic and inside its clip.
    bool Contains(Vector2 screen) const;
};

class UiDrawList {
public:
    /// Places every root canvas on the screen, then lists its graphics back to front.
    static std::vector<UiDrawItem> Collect(World& world);
    /// The frontmost graphic under a screen point that catches the pointer; nullptr when none.
    static UiGraphic* Raycast(const std::vector<UiDrawItem>& items, Vector2 screen);
};

} // namespace engine
