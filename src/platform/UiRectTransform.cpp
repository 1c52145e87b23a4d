/*
 * Computes an element's size and rectangle from its parent's and converts between anchored
 * positions and the Transform's local position. Since the position itself lives in the Transform,
 * changes to anchors, pivot or size go through KeepAnchoring, which reads the anchored positions
 * before the change and writes them back after it. Sizes are not cached: size() climbs the parents
 * on each call. The screen queries send world points through the canvas's ScreenMap.
 */
#include "platform/UiRectTransform.h"

#include <vector>

#include "platform/GameObject.h"
#include "platform/UiCanvas.h"
#include "platform/World.h"

namespace engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
} // namespace

void UiRectTransform::OnAttached() {
    // A local position of exactly zero counts as not yet placed.
    if (transform().localPosition() == Vector3{}) setAnchoredPosition({0, 0});
}

// Looks at the direct parent only; a plain object in between makes the element lay itself out as
// if at the top.
UiRectTransform* UiRectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<UiRectTransform>() : nullptr;
}

UiCanvas* UiRectTransform::canvas() const {
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<UiCanvas>()) return c;
    return nullptr;
}

// A root canvas that is not in world space takes its placed size and ends the climb. Otherwise, in
// a parent 400 wide, anchors 0.25 to 0.75 and a delta of 20 give 400 * 0.5 + 20 = 220.
Vector2 UiRectTransform::size() const {
    if (auto* own = GetComponent<UiCanvas>();
        own && own->renderMode != UiRenderMode::WorldSpace && own->IsRoot())
        return own->PlacedSize();
    UiRectTransform* parent = parentRect();
    Vector2 parentSize = parent ? parent->size() : Vector2{};
    return Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect UiRectTransform::rect() const {
    Vector2 s = size();
    // A root canvas is centred on its origin whatever its pivot_ says.
    Vector2 p = GetComponent<UiCanvas>() && GetComponent<UiCanvas>()->IsRoot() ? Vector2{0.5f, 0.5f} : pivot_;
    return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

// The point between the anchors that matches the pivot, in the parent's coordinates. In a parent
// spanning -200 to 200, anchors 0.25 to 0.75 give -100 for pivot 0 and 0 for pivot 0.5.
Vector2 UiRectTransform::AnchorReference() const {
    UiRectTransform* parent = parentRect();
    if (!parent) return {};
    Rect pr = parent->rect();
    Vector2 anchor = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return Vector2{pr.x, pr.y} + Mul(anchor, {pr.width, pr.height});
}

Vector2 UiRectTransform::anchoredPosition() const {
    return transform().localPosition().xy() - AnchorReference();
}

void UiRectTransform::setAnchoredPosition(Vector2 p) {
    Vector3 local = transform().localPosition();
    Vector2 target = AnchorReference() + p;
    // Writes only a real change, and keeps z, which anchoring does not govern.
    if (local.x != target.x || local.y != target.y)
        transform().setLocalPosition({target.x, target.y, local.z});
}

template <class Change> void UiRectTransform::KeepAnchoring(Change&& change) {
    // These must be read before change(), because anchoredPosition is derived from the very values
    // it alters.
    Vector2 own = anchoredPosition();
    std::vector<std::pair<UiRectTransform*, Vector2>> children;
    for (Transform* child : transform().children())
        if (auto* r = child->gameObject().GetComponent<UiRectTransform>())
            children.emplace_back(r, r->anchoredPosition());
    change();
    world().NoteUiShapeChanged(transform());
    // The interface's list visits this branch again.
    transform().NoteDrawingChanged();
    // Converts back through the new anchors, pivot and size, so the Transforms move while the
    // anchored positions stay.
    setAnchoredPosition(own);
    for (auto& [r, p] : children)
        r->setAnchoredPosition(p);
}

void UiRectTransform::setAnchorMin(Vector2 v) {
    if (v != anchorMin_) KeepAnchoring([&] { anchorMin_ = v; });
}

void UiRectTransform::setAnchorMax(Vector2 v) {
    if (v != anchorMax_) KeepAnchoring([&] { anchorMax_ = v; });
}

// Sets both anchors in one change, so positions are saved and restored once.
void UiRectTransform::setAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    KeepAnchoring([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void UiRectTransform::setPivot(Vector2 v) {
    if (v != pivot_) KeepAnchoring([&] { pivot_ = v; });
}

void UiRectTransform::setSizeDelta(Vector2 v) {
    if (v != sizeDelta_) KeepAnchoring([&] { sizeDelta_ = v; });
}

// Solves the formula in size() for the delta: a length of 300 in a parent 400 wide with anchors 0
// to 1 needs -100.
void UiRectTransform::SetSizeWithCurrentAnchors(Axis axis, float length) {
    UiRectTransform* parent = parentRect();
    Vector2 parentSize = parent ? parent->size() : Vector2{};
    Vector2 delta = sizeDelta_;
    if (axis == Axis::Horizontal)
        delta.x = length - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
        delta.y = length - parentSize.y * (anchorMax_.y - anchorMin_.y);
    setSizeDelta(delta);
}

void UiRectTransform::Stretch() {
    KeepAnchoring([&] {
        anchorMin_ = {0, 0};
        anchorMax_ = {1, 1};
        sizeDelta_ = {0, 0};
        pivot_ = {0.5f, 0.5f};
    });
    // KeepAnchoring has just restored the old anchored position, which would leave the element off
    // centre.
    setAnchoredPosition({0, 0});
}

std::array<Vector3, 4> UiRectTransform::WorldCorners() const {
    Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.yMax(), 0}),
            t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.y, 0})};
}

Rect UiRectTransform::ScreenRect() const {
    UiCanvas* c = canvas();
    return ScreenRectOn(c ? c->ScreenMapping() : UiCanvas::ScreenMap{});
}

float UiRectTransform::ScreenScale() const {
    UiCanvas* c = canvas();
    return c ? ScreenScaleOn(c->ScreenMapping()) : 1;
}

UiRectTransform::Placement UiRectTransform::ScreenPlacement() const {
    UiCanvas* c = canvas();
    if (!c) return {ScreenRectOn({}), 1};
    UiCanvas::ScreenMap map = c->ScreenMapping();
    return {ScreenRectOn(map), ScreenScaleOn(map)};
}

// Takes the box around the four mapped corners, so a rotated element reports more than it covers:
// a square of 100 turned by 45 degrees gives about 141 each way at scale 1.
Rect UiRectTransform::ScreenRectOn(const UiCanvas::ScreenMap& map) const {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vector3 corner : WorldCorners()) {
        Vector2 s = map(corner);
        minX = std::min(minX, s.x);
        minY = std::min(minY, s.y);
        maxX = std::max(maxX, s.x);
        maxY = std::max(maxY, s.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Screen length of one local unit along x; measuring a distance makes the result independent of
// rotation.
float UiRectTransform::ScreenScaleOn(const UiCanvas::ScreenMap& map) const {
    Vector2 a = map(transform().TransformPoint({0, 0, 0}));
    Vector2 b = map(transform().TransformPoint({1, 0, 0}));
    return Vector2::Distance(a, b);
}

} // namespace engine
