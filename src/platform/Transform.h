#pragma once
// Position, z rotation (degrees, counter-clockwise) and scale of a scene object relative to its
// parent. World values are computed through the parent chain on request.

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace engine {

class GameObject;
class World;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p);
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees);
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s);

    /// World position.
    Vector3 position() const { return Pose().position; }
    void setPosition(Vector3 p);
    /// World z rotation in degrees.
    float rotation() const { return Pose().rotation; }
    void setRotation(float degrees);
    /// World scale (product of the scales along the chain; rotation skew is ignored).
    Vector3 lossyScale() const { return Pose().lossyScale; }

    /// Moves by an offset in world space.
    void Translate(Vector3 offset) { setPosition(position() + offset); }
    /// Turns about z by `degrees` (counter-clockwise).
    void Rotate(float degrees) { setLocalRotation(localRotation_ + degrees); }

    /// Point in this transform's local space turned into world space.
    Vector3 TransformPoint(Vector3 local) const;
    /// World point turned into this transform's local space.
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const { return parent_; }
    /// Re-parents; with keepWorld the world pose is kept, else the local values are.
    void SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    /// Direct child by name, or a slash-separated path of names ("Slot/Score").
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    bool IsChildOf(const Transform& other) const;

    /// Marks this transform as one the user interface's list depends on, so that moving it
    /// makes the list be built again (set by the list itself).
    void SetFeedsUi() { feedsUi_ = true; }
    bool feedsUi() const { return feedsUi_; }
    /// True when this transform or one above it changed after the world's transform version
    /// was `version` (so its world pose may differ from what was read then).
    bool ChangedSince(std::uint64_t version) const {
        for (const Transform* t = this; t; t = t->parent_)
            if (t->changedAt_ > version) return true;
        return false;
    }
    /// True when this transform, one below it (also one that left it) or something drawn there
    /// changed after the world's transform version was `version`; those above are not asked.
    /// A frame passes over a whole still branch of the scene with this one look.
    bool ChangedWithinSince(std::uint64_t version) const { return changedWithinAt_ > version; }
    /// What is drawn at this transform changed, though it did not move (a new picture).
    void NoteDrawingChanged();
    /// Notes that this element's rectangle, or what the rectangles below it are laid out in,
    /// changed shape; `count` is the world's count of such changes.
    void NoteReshaped(std::uint64_t count) { reshapedAt_ = count; }
    /// True when this transform or one above it was reshaped after the world's count of shape
    /// changes was `count` (screen rectangles read then may no longer hold).
    bool ReshapedSince(std::uint64_t count) const {
        for (const Transform* t = this; t; t = t->parent_)
            if (t->reshapedAt_ > count) return true;
        return false;
    }

private:
    friend class GameObject;
    /// World values, worked out through the parents and kept until this transform or one
    /// above it changes.
    struct WorldPose {
        Vector3 position;
        float rotation = 0;
        Vector3 lossyScale;
    };
    // The check inline, where the pose is read; the work out of line.
    const WorldPose& Pose() const { return poseAt_ && !ChangedSince(*poseAt_) ? pose_ : Repose(); }
    const WorldPose& Repose() const;
    /// `v` turned by the local rotation.
    Vector2 TurnedLocally(Vector2 v) const;
    void MarkChanged();
    /// Notes a change at `version` on this transform and every one above it.
    void NoteChangedWithin(std::uint64_t version);
    void DetachFromParent();

    GameObject& owner_;
    Vector3 localPosition_{};
    float localRotation_ = 0;
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    bool feedsUi_ = false;
    /// The world's transform version right after this transform last changed.
    std::uint64_t changedAt_ = 0;
    /// The latest change of this transform, of one below it or of a drawing there.
    std::uint64_t changedWithinAt_ = 0;
    std::uint64_t reshapedAt_ = 0;
    mutable WorldPose pose_;
    /// The world's transform version when pose_ was worked out; nullopt before the first time.
    mutable std::optional<std::uint64_t> poseAt_;
    /// Cosine and sine of turnFor_ degrees (NaN: not worked out yet).
    mutable float turnFor_ = std::numeric_limits<float>::quiet_NaN();
    mutable float turnCos_ = 1;
    mutable float turnSin_ = 0;
};

} // namespace engine
