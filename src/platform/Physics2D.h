#pragma once
// 2D physics on Box2D: bodies, contact areas, a 32-layer collision matrix, trigger and
// collision contacts delivered after each step, and queries that see trigger areas too.

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

class b2Body;
struct b2AABB;
class b2World;

namespace engine {

class World;
class Collider2D;
class GameObject;
class Rigidbody2D;

/// Every layer.
constexpr std::uint32_t kAllLayers = 0xffffffffu;

/// One hit of a line or ray query.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    /// Distance from the start along the query.
    float distance = 0;
    /// Part of the query's length travelled before the hit (0..1).
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
    GameObject* gameObject() const;
};

/// A collision contact as its receiver sees it.
struct Collision2D {
    /// The other object's area and object.
    Collider2D* collider = nullptr;
    /// The receiver's own area.
    Collider2D* otherCollider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    /// The other's velocity minus the receiver's, when the contact began (or now, for a stay).
    Vector2 relativeVelocity;
    /// Where the areas touch (middle of the touching points).
    Vector2 point;
};

class Physics2D {
public:
    explicit Physics2D(World& world);
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // --- settings -----------------------------------------------------------------------
    Vector2 gravity() const;
    void setGravity(Vector2 g);
    /// Layers a and b never touch each other (contacts only; queries use their own mask).
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    /// Names a layer ("Ball" 9, "Mesh" 10, ...).
    void SetLayerName(int layer, std::string name);
    /// Layer number of a name, or -1.
    int NameToLayer(const std::string& name) const;
    const std::string& LayerToName(int layer) const;
    /// Mask of the named layers; an unknown name is logged and adds nothing.
    std::uint32_t GetMask(std::initializer_list<std::string> names) const;

    // --- queries (trigger areas included) ---------------------------------------------------
    // Only switched-on areas on shown objects count; the mask is tested against the area's
    // object layer. A line or ray starting inside an area does not report that area (Box2D
    // casts against outlines); a line of no length finds nothing.
    /// Areas overlapping the circle, in creation order.
    std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                              std::uint32_t layerMask = kAllLayers);
    /// First area (creation order) overlapping the circle, or nullptr.
    Collider2D* OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask = kAllLayers);
    /// Every area the segment meets, nearest first.
    std::vector<RaycastHit2D> LinecastAll(Vector2 start, Vector2 end, std::uint32_t layerMask = kAllLayers);
    /// The hits of LinecastAll up to and including the first one `stops` accepts: the cast
    /// looks no further than that hit.
    std::vector<RaycastHit2D> LinecastUntil(Vector2 start, Vector2 end, std::uint32_t layerMask,
                                            const std::function<bool(const Collider2D&)>& stops);
    /// Nearest area the segment meets.
    RaycastHit2D Linecast(Vector2 start, Vector2 end, std::uint32_t layerMask = kAllLayers);
    /// Nearest area along the ray within `distance`.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance,
                         std::uint32_t layerMask = kAllLayers);
    /// Every area along the ray within `distance`, nearest first.
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                         std::uint32_t layerMask = kAllLayers);

    // --- the step ---------------------------------------------------------------------------
    /// Moves the Box2D side of every area whose object moved since the last sync.
    void SyncTransforms();
    /// One physics step: sync moved transforms (static areas only while a pushed body could
    /// touch them), step the world, write bodies back to their transforms, deliver trigger and
    /// collision contacts (enter, stay, exit).
    /// Contacts need a pushed (non-kinematic) body on at least one side. An area switched off
    /// while touching exits at the next step; one destroyed while touching gets no exit, as
    /// there is nothing left to hand over.
    void Simulate(float seconds);

    /// True while a body moves or may start to (pushed by gravity); the game then needs its frames.
    bool HasMovingBodies() const;

    /// Engine side: the Box2D world.
    b2World& box2d();

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct Impl;

    std::uint64_t NextColliderOrder();
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    /// The area's box in Box2D may have changed (the query grid places it again).
    void NoteMoved(Collider2D& collider);
    /// The same for every area of the body.
    void NoteMoved(const b2Body& body);
    /// The grid places the body's areas again (the step moved them).
    void PlaceAgain(const b2Body& body);
    /// Something changed that every contact depends on: every body is stepped next time.
    void Stir();
    /// The area changed: the bodies it may touch or stop touching are stepped next time.
    void WakeFor(const Collider2D& collider);
    /// Bodies that rest where nothing can reach them sleep through the step (see Simulate).
    void LetRestingBodiesSleep();
    void NoteRestingBodies();
    void SyncBodies();
    /// Static areas and the shapes of areas whose scale changed.
    void SyncAreas();
    /// Syncs the areas that may reach into one of the boxes (all of them without boxes); the
    /// others wait.
    void SyncAreasWithin(const std::vector<b2AABB>* reach);
    /// Boxes around the pushed bodies, wide enough for all they may touch in a step.
    const std::vector<b2AABB>& PushedReach(float seconds);
    void WriteBodiesBack();
    /// Every hit of the segment, nearest first; with `stops`, Box2D looks no further than the
    /// first hit it accepts (later ones may still be in the list).
    std::vector<RaycastHit2D> Cast(Vector2 start, Vector2 end, std::uint32_t layerMask,
                                   const std::function<bool(const Collider2D&)>* stops);
    bool ShouldCollide(const Collider2D& a, const Collider2D& b) const;
    /// The body is where the transform says, give or take rounding through parents.
    static bool SamePose(const b2Body& body, Vector3 position, float radians);

    std::unique_ptr<Impl> impl_;
    World& world_;
};

} // namespace engine
