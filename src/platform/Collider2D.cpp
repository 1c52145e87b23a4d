/*
 * Keeps a live collider's Box2D fixture in step with its settings and transform. The fixture sits
 * on the object's Rigidbody2D body when there is one, otherwise on a static body the collider
 * owns; a null `fixture_` means the area takes part in nothing. Geometry changes rewrite the shape
 * in place through Rebuild, while trigger and material changes destroy and remake the fixture. The
 * concrete colliders supply NewShape and WriteShape, which serve both the fixture and bounds().
 * MayReach tests a static area against a cached square, so that SyncToTransform can be put off.
 */
#include "platform/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <box2d/box2d.h>

#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/World.h"

namespace engine {

namespace {

// A box thinner than this would have no area, which Box2D cannot give a mass.
constexpr float kThinnestHalfSide = 0.001f;

Vector2 Scaled(Vector2 v, Vector2 scale) {
    return {v.x * scale.x, v.y * scale.y};
}

b2Transform WorldPose(const Transform& transform) {
    Vector3 p = transform.position();
    return b2Transform(b2Vec2(p.x, p.y), b2Rot(transform.rotation() * kDeg2Rad));
}

} // namespace

Collider2D::Collider2D() = default;
Collider2D::~Collider2D() = default;

Collider2D* Collider2D::OfFixture(b2Fixture& fixture) {
    return reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
}

// The number is taken once, on attaching, so switching the area off and on or remaking its fixture
// keeps its place in the order.
void Collider2D::OnAttached() {
    order_ = world().physics().NextColliderOrder();
}

void Collider2D::OnLiveChanged(bool live) {
    if (live)
        CreateFixture();
    else
        DestroyFixture();
}

void Collider2D::OnDetaching() {
    DestroyFixture();
}

// Refilter only marks the contacts for a fresh filter check, so pairs that may no longer touch end
// in a later step, not inside this call.
void Collider2D::OnLayerChanged() {
    if (!fixture_) return;
    fixture_->Refilter();
    world().physics().WakeFor(*this);
}

// ---------------------------------------------------------------------------------------------
// Settings

void Collider2D::setIsTrigger(bool trigger) {
    // Setting the same value again must not remake the fixture, as that would end its contacts.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    RecreateFixture();
}

void Collider2D::setOffset(Vector2 offset) {
    offset_ = offset;
    Rebuild();
}

void Collider2D::setFriction(float friction) {
    friction_ = std::max(0.0f, friction);
    // Box2D mixes friction into a contact when the contact is created, so a new fixture is needed
    // for areas already touching to feel the change.
    RecreateFixture();
}

void Collider2D::setBounciness(float bounciness) {
    bounciness_ = std::max(0.0f, bounciness);
    RecreateFixture();
}

// A Rigidbody2D that has no Box2D body at the moment counts as none, and the area is then built as
// a static one.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    auto* body = gameObject().GetComponent<Rigidbody2D>();
    return body && body->body() ? body : nullptr;
}

Bounds2 Collider2D::bounds() const {
    // A temporary shape at the current transform is measured, so the result is up to date even
    // while the collider is off or its sync waits.
    std::unique_ptr<b2Shape> shape = NewShape();
    WriteShape(*shape, transform().lossyScale().xy());
    b2AABB box;
    shape->ComputeAABB(&box, WorldPose(transform()), 0);
    // Box2D pads polygons with a thin skin; the area itself ends inside it.
    float skin = shape->GetType() == b2Shape::e_polygon ? shape->m_radius : 0;
    return {{box.lowerBound.x + skin, box.lowerBound.y + skin},
            {box.upperBound.x - skin, box.upperBound.y - skin}};
}

Vector2 Collider2D::WorldCenter() const {
    // The offset is scaled before it is turned: (1, 0) at scale (2, 1) becomes (2, 0), and that is
    // then rotated.
    Vector2 local = Scaled(offset_, transform().lossyScale().xy()).Rotated(transform().rotation());
    return transform().position().xy() + local;
}

// ---------------------------------------------------------------------------------------------
// The Box2D side

void Collider2D::CreateFixture() {
    if (fixture_) return;
    Rigidbody2D* body = attachedRigidbody();
    if (body) {
        CreateFixtureOn(*body->body());
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        b2Transform pose = WorldPose(transform());
        def.position = pose.p;
        def.angle = pose.q.GetAngle();
        ownBody_ = world().physics().box2d().CreateBody(&def);
        CreateFixtureOn(*ownBody_);
    }
    world().physics().Register(*this);
    NoteMassChanged();
}

void Collider2D::CreateFixtureOn(b2Body& body) {
    // builtScale_ records the scale the shape was made with; SyncToTransform compares against it
    // to notice a rescale.
    reachKnown_ = false;
    builtScale_ = transform().lossyScale().xy();
    std::unique_ptr<b2Shape> shape = NewShape();
    WriteShape(*shape, builtScale_);
    b2FixtureDef def;
    // Box2D clones the shape, so the local one may die when this method returns.
    def.shape = shape.get();
    // Unit density makes the Box2D mass equal the surface: 1 for the default 1 by 1 box at scale
    // 1.
    def.density = 1;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.isSensor = isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = body.CreateFixture(&def);
}

void Collider2D::DestroyFixture() {
    // A removed collider usually lost its fixture in OnLiveChanged(false) already, and the call
    // from OnDetaching then ends here.
    if (!fixture_) return;
    // Box2D ends the fixture's contacts here; the exits go out at the next delivery.
    b2Body* body = fixture_->GetBody();
    // The member is cleared before Box2D reports the ended contacts, so nothing called from there
    // finds a dying fixture.
    body->DestroyFixture(std::exchange(fixture_, nullptr));
    world().physics().Unregister(*this);
    // A shared body stays and has its mass worked out again without this area. It is found through
    // the fixture's body, not by a component lookup.
    if (ownBody_)
        world().physics().box2d().DestroyBody(std::exchange(ownBody_, nullptr));
    else if (auto* rigidbody = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer))
        rigidbody->ApplyMass();
}

// Meant for live colliders, since it makes a fixture whether or not there was one. The mass of the
// new body is not applied on this path.
void Collider2D::MoveToBody(b2Body* body) {
    DestroyFixture();
    if (body) {
        CreateFixtureOn(*body);
        world().physics().Register(*this);
    } else {
        CreateFixture();
    }
}

void Collider2D::RecreateFixture() {
    if (!fixture_) return;
    DestroyFixture();
    CreateFixture();
}

void Collider2D::NoteMassChanged() const {
    if (!ownBody_)
        if (Rigidbody2D* body = attachedRigidbody()) body->ApplyMass();
}

void Collider2D::Rebuild() {
    // Without a fixture there is nothing to refit; the stored settings are read when the next one
    // is created.
    if (!fixture_) return;
    reachKnown_ = false;
    builtScale_ = transform().lossyScale().xy();
    // The shape changes in place, so contacts carry on; touching the body's transform makes
    // Box2D refit the area's box in the broad phase.
    WriteShape(*fixture_->GetShape(), builtScale_);
    b2Body* body = fixture_->GetBody();
    body->SetTransform(body->GetPosition(), body->GetAngle());
    world().physics().NoteMoved(*this);
    NoteMassChanged();
}

void Collider2D::SyncToTransform() {
    if (transform().lossyScale().xy() != builtScale_) Rebuild();
    // With a Rigidbody2D the pose belongs to that body, so only the scale is followed here.
    if (!ownBody_) return;
    Vector3 position = transform().position();
    float radians = transform().rotation() * kDeg2Rad;
    if (!Physics2D::SamePose(*ownBody_, position, radians)) {
        ownBody_->SetTransform(b2Vec2(position.x, position.y), radians);
        reachKnown_ = false;
        world().physics().NoteMoved(*this);
    }
}

bool Collider2D::MayReach(const std::vector<b2AABB>& boxes, const b2AABB& around) {
    if (!ownBody_) return true;
    // A waiting area is asked at every step; what its transform says is worked out once.
    if (!reachKnown_ || transform().ChangedSince(reachAt_)) NoteReach();
    // The cached square is measured from the old shape and says nothing about a rescaled one, so
    // the answer must be yes.
    if (rescaled_) return true;
    // The old place counts as well as the new one: an area that has left a box still has to be
    // synced for its contact there to end.
    const b2AABB& synced = fixture_->GetAABB(0);
    b2AABB moved;
    moved.lowerBound.Set(reachCentre_.x - reachHalf_, reachCentre_.y - reachHalf_);
    moved.upperBound.Set(reachCentre_.x + reachHalf_, reachCentre_.y + reachHalf_);
    // Clear of the box round them all is clear of each.
    if (!b2TestOverlap(synced, around) && !b2TestOverlap(moved, around)) return false;
    for (const b2AABB& box : boxes)
        if (b2TestOverlap(synced, box) || b2TestOverlap(moved, box)) return true;
    return false;
}

void Collider2D::NoteReach() {
    reachKnown_ = true;
    reachAt_ = world().transformVersion();
    rescaled_ = transform().lossyScale().xy() != builtScale_;
    const b2AABB& synced = fixture_->GetAABB(0);
    // The shape keeps its place on its body: a square around the body's new position holds it.
    b2Vec2 half = synced.GetExtents();
    b2Vec2 off = synced.GetCenter() - ownBody_->GetPosition();
    // The sum bounds the distance from the body to any point of the box, so the square holds at
    // every angle. An offset of (2, 0) with half sides 0.5 gives 3, while the farthest corner is
    // about 2.55 away.
    reachHalf_ = std::fabs(off.x) + std::fabs(off.y) + half.x + half.y;
    reachCentre_ = transform().position().xy();
}

// ---------------------------------------------------------------------------------------------
// Shapes

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius;
    Rebuild();
}

std::unique_ptr<b2Shape> CircleCollider2D::NewShape() const {
    return std::make_unique<b2CircleShape>();
}

void CircleCollider2D::WriteShape(b2Shape& shape, Vector2 scale) const {
    auto& circle = static_cast<b2CircleShape&>(shape);
    Vector2 center = Scaled(offset(), scale);
    circle.m_p.Set(center.x, center.y);
    // A circle cannot become an ellipse, so the larger axis wins: radius 0.5 at scale (2, -3)
    // gives 1.5.
    circle.m_radius = std::max(0.0f, radius_) * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

void BoxCollider2D::setSize(Vector2 size) {
    size_ = size;
    Rebuild();
}

std::unique_ptr<b2Shape> BoxCollider2D::NewShape() const {
    return std::make_unique<b2PolygonShape>();
}

void BoxCollider2D::WriteShape(b2Shape& shape, Vector2 scale) const {
    auto& box = static_cast<b2PolygonShape&>(shape);
    Vector2 center = Scaled(offset(), scale);
    // Mirrored scales still need positive half sides: size (1, 1) at scale (-2, 0) gives 1 and
    // 0.001. The centre keeps its sign.
    float halfX = std::max(kThinnestHalfSide, std::fabs(size_.x * scale.x) / 2);
    float halfY = std::max(kThinnestHalfSide, std::fabs(size_.y * scale.y) / 2);
    box.SetAsBox(halfX, halfY, b2Vec2(center.x, center.y), 0);
}

} // namespace engine
