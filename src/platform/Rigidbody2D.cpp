/*
 * Keeps a component's physics settings and mirrors them in a Box2D body that exists only while the
 * component is live. The setters store a value first and pass it on if there is a body, so
 * CreateBody can rebuild one from the fields. SyncToTransform carries the transform into the body,
 * and WriteBack carries the body's pose back. Changes made to a body by these setters also raise
 * keepAwake_.
 */
#include "platform/Rigidbody2D.h"

#include <algorithm>
#include <utility>

#include <box2d/box2d.h>

#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/World.h"

namespace engine {

namespace {

constexpr float kLightestMass = 0.0001f;

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}

} // namespace

Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::OnLiveChanged(bool live) {
    if (live)
        CreateBody();
    else
        DestroyBody();
}

void Rigidbody2D::OnDetaching() {
    DestroyBody();
}

void Rigidbody2D::CreateBody() {
    if (body_) return;
    b2BodyDef def;
    def.type = kinematic_ ? b2_kinematicBody : b2_dynamicBody;
    Vector3 position = transform().position();
    def.position.Set(position.x, position.y);
    def.angle = transform().rotation() * kDeg2Rad;
    def.linearVelocity = ToB2(pendingVelocity_);
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.bullet = false;
    // Lets code that holds only the b2Body find its component again.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world().physics().box2d().CreateBody(&def);
    // Areas already on the object leave their own static bodies and join this one.
    for (Collider2D* collider : gameObject().GetComponents<Collider2D>())
        if (collider->fixture()) collider->MoveToBody(body_);
    // Comes after the areas have joined, since ApplyMass scales the inertia their shapes give.
    ApplyMass();
    world().physics().Register(*this);
}

void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    // Must be read while body_ is still set; the next CreateBody starts with this velocity.
    pendingVelocity_ = velocity();
    world().physics().Unregister(*this);
    b2Body* old = std::exchange(body_, nullptr);
    // Live areas go back to static bodies of their own; Box2D ends the body's contacts.
    for (Collider2D* collider : gameObject().GetComponents<Collider2D>())
        if (collider->fixture() && collider->fixture()->GetBody() == old) collider->MoveToBody(nullptr);
    // The areas must have left by now, because Box2D destroys a body's remaining fixtures with it.
    world().physics().box2d().DestroyBody(old);
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vector2 v) {
    pendingVelocity_ = v;
    if (!body_) return;
    body_->SetLinearVelocity(ToB2(v));
    keepAwake_ = true;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body_) {
        // An impulse of (4, 0) on mass 2 adds (2, 0). A force would need a step's duration to
        // become velocity, so it is dropped here.
        if (mode == ForceMode2D::Impulse) pendingVelocity_ += force / mass_;
        return;
    }
    if (mode == ForceMode2D::Force)
        body_->ApplyForceToCenter(ToB2(force), true);
    else
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    keepAwake_ = true;
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (!body_) return;
    body_->SetGravityScale(scale);
    keepAwake_ = true;
}

void Rigidbody2D::setIsKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    if (!body_) return;
    body_->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    // SetType makes Box2D recompute mass from the shapes, so the chosen total has to be put back.
    ApplyMass();
    keepAwake_ = true;
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    body_->SetFixedRotation(freeze);
    ApplyMass();
    keepAwake_ = true;
}

void Rigidbody2D::setMass(float mass) {
    // Zero or negative input becomes the lightest mass, which keeps the division in AddForce
    // finite.
    mass_ = std::max(kLightestMass, mass);
    ApplyMass();
}

void Rigidbody2D::ApplyMass() {
    // Box2D derives mass from the shapes' density; keep their spread, replace the total.
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Starts again from the shapes' own values, so repeated calls do not scale the inertia twice.
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    // Inertia grows in proportion to mass: shapes giving mass 2 and inertia 3 end at inertia 6 for
    // a mass_ of 4.
    data.I = data.mass > 0 ? data.I * (mass_ / data.mass) : 0;
    data.mass = mass_;
    body_->SetMassData(&data);
    keepAwake_ = true;
}

// Needs a body. A difference within SamePose's tolerance does not count as a move and leaves the
// body untouched.
bool Rigidbody2D::SyncToTransform() {
    Vector3 position = transform().position();
    float radians = transform().rotation() * kDeg2Rad;
    if (Physics2D::SamePose(*body_, position, radians)) return false;
    body_->SetTransform(b2Vec2(position.x, position.y), radians);
    return true;
}

// Needs a body. The transform is written only where it differs, and it keeps its own z, and its
// own rotation while rotation is frozen.
bool Rigidbody2D::WriteBack() {
    Transform& t = transform();
    b2Vec2 p = body_->GetPosition();
    Vector3 position = t.position();
    bool changed = false;
    if (p.x != position.x || p.y != position.y) {
        t.setPosition({p.x, p.y, position.z});
        changed = true;
    }
    float degrees = body_->GetAngle() * kRad2Deg;
    if (!freezeRotation_ && degrees != t.rotation()) {
        t.setRotation(degrees);
        changed = true;
    }
    return changed;
}

} // namespace engine
