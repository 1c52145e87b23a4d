#pragma once
// The world's drawables (sprites, lines, particle systems) in the order they are drawn: by
// sorting layer, then drawing order, then creation order, back to front.

#include <cstdint>
#include <vector>

#include "platform/Math.h"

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
    /// A sprite's world pose as last read, and the world's transform version then (0: not read):
    /// while its transforms stay put it is not read again through the hierarchy.
    std::uint64_t poseAt = 0;
    Vector3 position;
    float rotation = 0;
    Vector3 lossyScale;
    /// The view (the renderer's count of views) in which this pose and a picture of this size put
    /// the sprite off the screen (0: none): while all three stay, it is skipped without a look.
    std::uint64_t offscreenInView = 0;
    Vector2 offscreenSize;
};

class SdlDrawOrder {
public:
    /// True when `a` is drawn before (behind) `b`.
    static bool Before(const SdlDrawItem& a, const SdlDrawItem& b);
    /// Every shown drawable of the world, back to front.
    static std::vector<SdlDrawItem> Collect(const World& world);

    /// The same, kept from call to call: while no component came, went or was switched, the last
    /// order is only checked (layers and orders may have been changed in place), not redone.
    /// The items may keep what the renderer notes on them (the poses) until the next call.
    std::vector<SdlDrawItem>& Current(const World& world);

    /// False for a sprite without a picture or particles none of which live (listed by
    /// Current, as they may get one without being switched).
    static bool Draws(const SdlDrawItem& item);

private:
    static void CollectInto(const World& world, std::vector<SdlDrawItem>& items);

    std::vector<SdlDrawItem> items_;
    std::uint64_t liveChanges_ = ~std::uint64_t{0};
};

} // namespace engine
