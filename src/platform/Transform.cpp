/*
 * Keeps a tree of local poses and works out world poses from it on demand. The local setters end
 * in MarkChanged, which stamps the transform with the world's version and passes the stamp up to
 * its ancestors. Repose records the version it computed at, and the cached pose is served until a
 * newer stamp appears on the chain above. SetParent reads the world pose, moves the node between
 * child lists, then solves for new local values.
 */
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/UiRectTransform.h"
#include "platform/World.h"

namespace engine {

void Transform::MarkChanged() {
    changedAt_ = owner_.world().NoteTransformChanged(*this);
    NoteChangedWithin(changedAt_);
}

// The maximum keeps a stamp from going back, since NoteDrawingChanged may already have set one
// ahead of the world's version.
void Transform::NoteChangedWithin(std::uint64_t version) {
    for (Transform* t = this; t; t = t->parent_)
        t->changedWithinAt_ = std::max(t->changedWithinAt_, version);
}

// With the world at version 7 the branch is stamped 8, so a check against 7 sees a change, while
// changedAt_, which cached poses depend on, stays as it was.
void Transform::NoteDrawingChanged() {
    // Not a move: the world's version stays (physics and poses do not care), the next one counts.
    NoteChangedWithin(owner_.world().transformVersion() + 1);
}

void Transform::setLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkChanged();
}

void Transform::setLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkChanged();
}

void Transform::setLocalScale(Vector3 s) {
    localScale_ = s;
    MarkChanged();
}

// The negated comparison is also true for the initial NaN, so the first call fills the cache.
Vector2 Transform::TurnedLocally(Vector2 v) const {
    // The same sums as Vector2::Rotated, with the cosine and sine kept while the angle stays.
    if (!(turnFor_ == localRotation_)) {
        float r = localRotation_ * kDeg2Rad;
        turnCos_ = std::cos(r);
        turnSin_ = std::sin(r);
        turnFor_ = localRotation_;
    }
    return {v.x * turnCos_ - v.y * turnSin_, v.x * turnSin_ + v.y * turnCos_};
}

// The order is scale, turn, move, then the parent's turn. With scale 2, rotation 90 and position
// (5, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 scaled = Vector3::Scale(local, localScale_);
    Vector2 turned = TurnedLocally(scaled.xy());
    Vector3 inParent{turned.x + localPosition_.x, turned.y + localPosition_.y, scaled.z + localPosition_.z};
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, outermost parent first. An axis with a scale near zero cannot
// be undone and gives 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vector3 offset = inParent - localPosition_;
    Vector2 unturned = offset.xy().Rotated(-localRotation_);
    auto safe = [](float v, float s) { return std::fabs(s) > 1e-12f ? v / s : 0.0f; };
    return {safe(unturned.x, localScale_.x), safe(unturned.y, localScale_.y), safe(offset.z, localScale_.z)};
}

// Reading the parent's rotation and scale refreshes its cached pose as well if that is stale.
const Transform::WorldPose& Transform::Repose() const {
    pose_.position = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
    pose_.rotation = parent_ ? parent_->rotation() + localRotation_ : localRotation_;
    pose_.lossyScale = parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
    poseAt_ = owner_.world().transformVersion();
    return pose_;
}

void Transform::setPosition(Vector3 p) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::setRotation(float degrees) {
    setLocalRotation(parent_ ? degrees - parent_->rotation() : degrees);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    Transform* former = parent_;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    // parent_ is already null, so this stamps only the transform itself; the former chain needs
    // its own call below.
    MarkChanged();
    // The branch it left changed too.
    former->NoteChangedWithin(changedAt_);
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    // Refusing itself and its own descendants keeps the tree free of cycles, on which the upward
    // walks would never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // Only a move into, out of or inside the user interface's tree changes its list.
    bool shapesUi = feedsUi_ || (parent_ && parent_->feedsUi_) || (parent && parent->feedsUi_) ||
                    owner_.GetComponent<UiRectTransform>();
    // Read before detaching, while the old parent chain still defines the world pose.
    Vector3 worldPos = position();
    float worldRot = rotation();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
        // Unlike in InverseTransformPoint, a parent scale near zero leaves the world scale as the
        // local value instead of turning it into 0.
        auto safe = [](float v, float s) { return std::fabs(s) > 1e-12f ? v / s : v; };
        localScale_ = {safe(worldScale.x, parentScale.x), safe(worldScale.y, parentScale.y),
                       safe(worldScale.z, parentScale.z)};
        localRotation_ = parent_ ? worldRot - parent_->rotation() : worldRot;
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
    }
    MarkChanged();
    if (shapesUi) owner_.world().NoteUiChanged();
    owner_.RefreshHierarchyActivity();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->owner_.destroying() || child->owner_.name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // A failed search below one child goes on to the next, so for "Slot/Score" a second "Slot"
        // is tried if the first has no "Score".
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

} // namespace engine
