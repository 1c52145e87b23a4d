#pragma once
// The world's drawables (sprites, lines, particle systems) in the order they are drawn: by
// sorting layer, then drawing order, then creation order, back to front.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace engine {

class Component;
class Sprite;
class World;

struct SdlDrawItem {
    enum class Kind { Sprite, Line, Particles };
    Kind kind = Kind::Sprite;
    Component* component = nullptr;
    /// The transform of the component's object (kept to spare the walk through the object).
    const Transform* transform = nullptr;
    /// Which of the draw order's branches (tops of the hierarchy) it hangs from.
    std::uint32_t branch = 0;
    int layer = 0;
    int order = 0;
    std::uint64_t objectId = 0;
    /// A sprite's world pose as last read, and the world's transform version then (0: not read):
    /// while its transforms stay put it is not read again through the hierarchy.
    std::uint64_t poseAt = 0;
    Vector3 position;
    float rotation = 0;
    Vector3 lossyScale;
    /// The view (the renderer's count of views) in which this pose and this picture put the
    /// sprite off the screen (0: none): while all three stay, it is skipped without a look. The
    /// picture is held so that no other one can take its address meanwhile.
    std::uint64_t offscreenInView = 0;
    std::shared_ptr<const Sprite> offscreenPicture;
};

class SdlDrawOrder {
public:
    /// True when `a` is drawn before (behind) `b`.
    static bool Before(const SdlDrawItem& a, const SdlDrawItem& b);
    /// Every shown drawable of the world, back to front.
    static std::vector<SdlDrawItem> Collect(const World& world);

    /// The same, kept from call to call: while no component came, went or was switched, the last
    /// list is kept (its layers and orders as last read). The items may keep what the renderer
    /// notes on them (the poses) until the list is built again.
    std::vector<SdlDrawItem>& Current(const World& world);
    /// Reads the layers and orders of the items a frame draws (indices into Current's list, in
    /// its order; layers and orders may have been changed in place). True when they are still
    /// in order; otherwise the whole list was read and sorted again and the indices are void.
    bool PlaceVisits(const std::vector<std::uint32_t>& visits);

    /// The objects at the top of the hierarchy the drawables hang from, each once: a frame asks
    /// each whether anything in its branch changed (Transform::ChangedWithinSince).
    const std::vector<Ref<GameObject>>& branches() const { return branches_; }
    /// Finds the branches again, after a drawable or a branch's top was hung elsewhere.
    void Rebranch();
    /// The top of the hierarchy above `transform` (itself when it has no parent).
    static const Transform& Top(const Transform& transform);

    /// False for a sprite without a picture or particles none of which live (listed by
    /// Current, as they may get one without being switched).
    static bool Draws(const SdlDrawItem& item);

private:
    static void CollectInto(const World& world, std::vector<SdlDrawItem>& items);

    std::vector<SdlDrawItem> items_;
    std::vector<Ref<GameObject>> branches_;
    std::uint64_t liveChanges_ = ~std::uint64_t{0};
};

} // namespace engine
