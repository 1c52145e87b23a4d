#pragma once
// Contact areas. A collider on an object with a Rigidbody2D belongs to that body; one without a
// body is static and follows its transform. Sizes scale with the object. A switched-off
// collider, or one on a hidden object, takes part in nothing (contacts and queries).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class b2Fixture;
class b2Body;
class b2Shape;
struct b2AABB;

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    /// A trigger area reports overlaps but pushes nothing; changing it starts its contacts anew.
    void setIsTrigger(bool trigger);
    Vector2 offset() const { return offset_; }
    void setOffset(Vector2 offset);
    /// Sliding resistance against other areas (0 = ice).
    float friction() const { return friction_; }
    void setFriction(float friction);
    /// Share of the speed kept when bouncing off (0 = no bounce, 1 = full bounce).
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);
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
    /// Engine side: the collider a fixture belongs to (nullptr for fixtures made elsewhere).
    static Collider2D* OfFixture(b2Fixture& fixture);

protected:
    Collider2D();
    /// Rebuilds the Box2D shape after a change of size, offset or scale.
    void Rebuild();
    /// A fresh shape of this collider's kind.
    virtual std::unique_ptr<b2Shape> NewShape() const = 0;
    /// Writes size and offset, scaled by `scale`, into a shape made by NewShape.
    virtual void WriteShape(b2Shape& shape, Vector2 scale) const = 0;

private:
    friend class AreaGrid;
    friend class Physics2D;
    friend class Rigidbody2D;
    void OnAttached() override;
    void OnLiveChanged(bool live) override;
    void OnLayerChanged() override;
    void OnDetaching() override;

    void CreateFixture();
    void DestroyFixture();
    void CreateFixtureOn(b2Body& body);
    /// Moves the fixture onto `body`, or onto an own static body when nullptr.
    void MoveToBody(b2Body* body);
    void RecreateFixture();
    void NoteMassChanged() const;
    /// Brings the Box2D side up to the transform: own body pose and scale.
    void SyncToTransform();
    /// Whether the area, where Box2D has it or where its transform now puts it, may reach into
    /// one of the boxes (or its shape needs rebuilding); a sync may wait otherwise. `around`
    /// holds all the boxes.
    bool MayReach(const std::vector<b2AABB>& boxes, const b2AABB& around);
    /// Works out where the transform now puts the area, for MayReach while it waits.
    void NoteReach();

    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;
    Vector2 offset_{};
    Vector2 builtScale_{1, 1};
    float friction_ = 0.4f;
    float bounciness_ = 0;
    bool isTrigger_ = false;
    std::uint64_t order_ = 0;
    std::size_t registryIndex_ = 0;
    /// Where the physics' grid keeps the area (-1: not in it).
    int gridEntry_ = -1;
    /// Moved, but left unsynced by a step that had nothing near it.
    bool syncWaits_ = false;
    /// What NoteReach worked out, kept while neither the transform nor the Box2D side moves: a
    /// square of half side reachHalf_ round reachCentre_, or a rescaled shape (always in reach).
    bool reachKnown_ = false;
    bool rescaled_ = false;
    std::uint64_t reachAt_ = 0;
    Vector2 reachCentre_{};
    float reachHalf_ = 0;
};

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

private:
    std::unique_ptr<b2Shape> NewShape() const override;
    void WriteShape(b2Shape& shape, Vector2 scale) const override;
    float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void setSize(Vector2 size);

private:
    std::unique_ptr<b2Shape> NewShape() const override;
    void WriteShape(b2Shape& shape, Vector2 scale) const override;
    Vector2 size_{1, 1};
};

} // namespace engine
