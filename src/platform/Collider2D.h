#pragma once
// Contact areas. A collider on an object with a Rigidbody2D belongs to that body; one without a
// body is static and follows its transform. Sizes scale with the object. A switched-off
// collider, or one on a hidden object, takes part in nothing (contacts and queries).

#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"

class b2Fixture;
class b2Body;

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    Vector2 offset() const { return offset_; }
    void setOffset(Vector2 offset);
    /// The body this area belongs to, or nullptr for a static area.
    Rigidbody2D* attachedRigidbody() const;
    /// World-space box around the area.
    Bounds2 bounds() const;
    /// World centre of the area (position + scaled, turned offset).
    Vector2 WorldCenter() const;
    /// Creation number; queries that promise creation order sort by it.
    std::uint64_t order() const { return order_; }

    /// Engine side.
    b2Fixture* fixture() const { return fixture_; }

protected:
    Collider2D();
    /// Rebuilds the Box2D shape after a change of size, offset or scale.
    void Rebuild();
    virtual Bounds2 LocalBounds() const = 0;

private:
    friend class Physics2D;
    void OnLiveChanged(bool live) override;
    void OnLayerChanged() override;
    void OnDetaching() override;

    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;
    Vector2 offset_{};
    bool isTrigger_ = false;
    std::uint64_t order_ = 0;
};

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

private:
    Bounds2 LocalBounds() const override;
    float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void setSize(Vector2 size);

private:
    Bounds2 LocalBounds() const override;
    Vector2 size_{1, 1};
};

} // namespace engine
