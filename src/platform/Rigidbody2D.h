#pragma once
// A physics body on a scene object. Its contact areas (colliders on the same object) move with
// it; after every step the object's transform takes the body's pose.

#include <cstddef>
#include <memory>

#include "platform/Component.h"
#include "platform/Math.h"

class b2Body;

namespace engine {

enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    /// The body's velocity; while it has no body (hidden, switched off) the remembered one,
    /// which the body starts with when it comes back.
    Vector2 velocity() const;
    void setVelocity(Vector2 v);
    /// Pushes the body: Force acts over the next physics step (velocity += F/m · dt),
    /// Impulse at once (velocity += F/m). Without a body only an impulse counts.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    /// A kinematic body moves only by its velocity and is not pushed by anything.
    /// Switching ends the body's contacts; those still touching begin again at the next step.
    bool isKinematic() const { return kinematic_; }
    void setIsKinematic(bool kinematic);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    float mass() const { return mass_; }
    /// Sets the mass (at least 0.0001); the areas' shapes only spread it.
    void setMass(float mass);
    /// Smooths drawing between steps in a window; no effect on the simulation.
    bool interpolate = false;

    /// Engine side: the Box2D body, or nullptr while the component is not live.
    b2Body* body() const { return body_; }

private:
    friend class Physics2D;
    friend class Collider2D;
    void OnLiveChanged(bool live) override;
    void OnDetaching() override;
    void ApplyMass();
    void CreateBody();
    void DestroyBody();
    /// Moves the body to where code put the transform; true when it moved.
    bool SyncToTransform();
    /// Puts the body's pose into the transform; true when the transform changed.
    bool WriteBack();

    b2Body* body_ = nullptr;
    Vector2 pendingVelocity_{};
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool freezeRotation_ = false;
    std::size_t registryIndex_ = 0;
    /// Stood still through the last step; changed since (see Physics2D::LetRestingBodiesSleep).
    bool resting_ = false;
    bool keepAwake_ = false;
};

} // namespace engine
