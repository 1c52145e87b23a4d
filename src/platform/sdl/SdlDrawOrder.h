#pragma once
// The world's drawables (sprites, lines, particle systems) in the order they are drawn: by
// sorting layer, then drawing order, then creation order, back to front.

#include <cstdint>
#include <vector>

namespace engine {

class Component;
class World;

struct SdlDrawItem {
    enum class Kind { Sprite, Line, Particles };
    Kind kind = Kind::Sprite;
    Component* component = nullptr;
    int layer = 0;
    int order = 0;
    std::uint64_t objectId = 0;
};

class SdlDrawOrder {
public:
    /// True when `a` is drawn before (behind) `b`.
    static bool Before(const SdlDrawItem& a, const SdlDrawItem& b);
    /// Every shown drawable of the world, back to front.
    static std::vector<SdlDrawItem> Collect(const World& world);
    /// The same into `items` (its memory reused: the renderer asks every frame).
    static void CollectInto(const World& world, std::vector<SdlDrawItem>& items);
};

} // namespace engine
