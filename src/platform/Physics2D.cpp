#include "platform/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "platform/AreaGrid.h"
#include "platform/Collider2D.h"
#include "platform/ContactDispatcher.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Rigidbody2D.h"
#include "platform/World.h"

namespace engine {

namespace {

constexpr int kLayerCount = 32;
// Rays longer than this (an endless one, say) are cut here; Box2D needs finite ends.
constexpr float kLongestRay = 1e5f;
// Bodies this near a changed still area are woken: a contact can only begin where the boxes
// meet; Box2D's broad phase pairs boxes this far apart (each widened by a tenth, and kept up to
// four tenths wider still), so this also keeps its pairs' judging as in a wakeful world.
constexpr float kPairReach = 1.1f;

/// Where a ray of that length ends, as a segment's end; none for no direction or no length.
std::optional<Vector2> RayEnd(Vector2 origin, Vector2 direction, float distance) {
    Vector2 unit = direction.Normalized();
    float length = std::min(distance, kLongestRay);
    if (unit == Vector2{} || !(length > 0)) return std::nullopt;
    return origin + unit * length;
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < kLayerCount;
}
std::uint32_t LayerBit(int layer) {
    return 1u << static_cast<unsigned>(layer);
}
b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}

/// Box2D's overlap test without the thin skin it puts around polygons, so a query sees an
/// area only where it really is.
bool BoxOverlaps(const b2Fixture& fixture, const b2CircleShape& circle) {
    b2DistanceInput input;
    input.proxyA.Set(fixture.GetShape(), 0);
    if (fixture.GetType() == b2Shape::e_polygon) input.proxyA.m_radius = 0;
    input.proxyB.Set(&circle, 0);
    input.transformA = fixture.GetBody()->GetTransform();
    input.transformB.SetIdentity();
    input.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance < 10.0f * b2_epsilon;
}

float SegmentDistance(b2Vec2 point, b2Vec2 a, b2Vec2 b) {
    b2Vec2 along = b - a;
    float t = std::clamp(b2Dot(point - a, along) / std::max(b2Dot(along, along), b2_epsilon), 0.0f, 1.0f);
    return b2Distance(point, a + t * along);
}

/// The same answer as BoxOverlaps, mostly without it: an area well clear of the circle or well
/// inside its reach is settled by plain distances; only one close to the rim takes Box2D's test,
/// so rounding decides nothing differently.
bool Overlaps(const b2Fixture& fixture, const b2CircleShape& circle) {
    const b2Transform& pose = fixture.GetBody()->GetTransform();
    // Far more than rounding can move a distance at these coordinates (the area lies in its box).
    const b2AABB& bounds = fixture.GetAABB(0);
    float clear = 1e-5f * (1 + std::fabs(circle.m_p.x) + std::fabs(circle.m_p.y) + circle.m_radius +
                           std::fabs(bounds.lowerBound.x) + std::fabs(bounds.lowerBound.y) +
                           std::fabs(bounds.upperBound.x) + std::fabs(bounds.upperBound.y));
    if (fixture.GetType() == b2Shape::e_circle) {
        const auto& area = static_cast<const b2CircleShape&>(*fixture.GetShape());
        b2Vec2 between = b2Mul(pose, area.m_p) - circle.m_p;
        float squared = b2Dot(between, between);
        float reach = area.m_radius + circle.m_radius;
        float inner = reach - clear;
        float outer = reach + clear;
        if (inner > 0 && squared < inner * inner) return true;
        if (squared > outer * outer) return false;
    } else if (fixture.GetType() == b2Shape::e_polygon) {
        // The farthest side plane the centre lies beyond: past the reach, the polygon is out of
        // it; below zero, the centre is inside the polygon.
        const auto& area = static_cast<const b2PolygonShape&>(*fixture.GetShape());
        b2Vec2 centre = b2MulT(pose, circle.m_p);
        float beyond = -b2_maxFloat;
        for (int32 i = 0; i < area.m_count; ++i) {
            float side = b2Dot(area.m_normals[i], centre - area.m_vertices[i]);
            // Written so that a broken (NaN) pose settles nothing here either.
            if (!(side <= beyond)) beyond = side;
        }
        if (beyond > circle.m_radius + clear) return false;
        if (beyond < -clear) return true;
        if (beyond > clear) {
            // Outside: the nearest side (or corner) is the distance.
            float nearest = b2_maxFloat;
            for (int32 i = 0; i < area.m_count; ++i)
                nearest = std::min(nearest, SegmentDistance(centre, area.m_vertices[i],
                                                            area.m_vertices[(i + 1) % area.m_count]));
            if (nearest > circle.m_radius + clear) return false;
            if (nearest < circle.m_radius - clear) return true;
        }
    }
    return BoxOverlaps(fixture, circle);
}

/// Whether the box, widened by the grid's margin, may meet the segment from p up to p + reach d.
bool MayMeet(const b2AABB& box, b2Vec2 p, b2Vec2 d, float reach) {
    float t0 = 0, t1 = reach;
    for (int axis = 0; axis < 2; ++axis) {
        float from = axis ? p.y : p.x, along = axis ? d.y : d.x;
        float low = (axis ? box.lowerBound.y : box.lowerBound.x) - AreaGrid::kMargin;
        float high = (axis ? box.upperBound.y : box.upperBound.x) + AreaGrid::kMargin;
        if (along == 0) {
            if (!(from >= low && from <= high)) return false;
            continue;
        }
        float ta = (low - from) / along, tb = (high - from) / along;
        t0 = std::max(t0, std::min(ta, tb));
        t1 = std::min(t1, std::max(ta, tb));
    }
    return t0 <= t1;
}

bool Finite(const b2AABB& box) {
    return std::isfinite(box.lowerBound.x) && std::isfinite(box.lowerBound.y) &&
           std::isfinite(box.upperBound.x) && std::isfinite(box.upperBound.y);
}

/// Collects the areas overlapping a circle, from the query grid or straight from the broad
/// phase's tree (without Box2D's wrapper and a virtual call per area).
class OverlapCollector {
public:
    OverlapCollector(const b2BroadPhase& broadPhase, const b2CircleShape& circle, const b2AABB& box,
                     std::uint32_t mask)
        : broadPhase_(broadPhase), circle_(circle), box_(box), mask_(mask) {}
    bool QueryCallback(int32 proxyId) {
        b2Fixture* fixture = static_cast<b2FixtureProxy*>(broadPhase_.GetUserData(proxyId))->fixture;
        if (Collider2D* collider = Collider2D::OfFixture(*fixture)) Offer(*collider);
        return true;
    }
    void Offer(Collider2D& collider) {
        if (!(mask_ & LayerBit(collider.gameObject().layer()))) return;
        const b2Fixture& fixture = *collider.fixture();
        const b2AABB& bounds = fixture.GetAABB(0);
        // The grid's candidates come by cells; one whose box is clear of the query's is out.
        if (bounds.lowerBound.x - AreaGrid::kMargin > box_.upperBound.x ||
            bounds.lowerBound.y - AreaGrid::kMargin > box_.upperBound.y ||
            box_.lowerBound.x - AreaGrid::kMargin > bounds.upperBound.x ||
            box_.lowerBound.y - AreaGrid::kMargin > bounds.upperBound.y)
            return;
        if (!Overlaps(fixture, circle_)) return;
        if (found.empty()) found.reserve(8); // one allocation for the usual few
        found.push_back(&collider);
    }
    std::vector<Collider2D*> found;

private:
    const b2BroadPhase& broadPhase_;
    const b2CircleShape& circle_;
    const b2AABB& box_;
    std::uint32_t mask_;
};

class RayCollector : public b2RayCastCallback {
public:
    using Stops = std::function<bool(const Collider2D&)>;
    RayCollector(std::uint32_t mask, const Stops* stops) : mask_(mask), stops_(stops) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* collider = Collider2D::OfFixture(*fixture);
        if (!collider || !(mask_ & LayerBit(collider->gameObject().layer()))) return reach_;
        if (hits.empty()) hits.reserve(4); // one allocation for the usual few
        hits.push_back({collider, {point.x, point.y}, {normal.x, normal.y}, 0, fraction});
        // Box2D then looks only this far; a little beyond, so that a hit at the very same
        // distance is still reported and the order of equals is kept.
        if (stops_ && (*stops_)(*collider)) reach_ = std::min(reach_, fraction * 1.0001f + 1e-6f);
        return reach_;
    }
    std::vector<RaycastHit2D> hits;

private:
    std::uint32_t mask_;
    const Stops* stops_;
    float reach_ = 1;
};

/// b2World::RayCast with the layer mask tested before the shape: areas of other layers (the
/// board's cells under an aim line, say) cost no shape test. Takes its candidates from the query
/// grid or straight from the broad phase's tree.
class MaskedRayCast {
public:
    MaskedRayCast(const b2BroadPhase& broadPhase, std::uint32_t mask, b2RayCastCallback& report)
        : broadPhase_(broadPhase), mask_(mask), report_(report) {}
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        b2Fixture* fixture = static_cast<b2FixtureProxy*>(broadPhase_.GetUserData(proxyId))->fixture;
        Collider2D* collider = Collider2D::OfFixture(*fixture);
        return collider ? Offer(input, *collider) : input.maxFraction;
    }
    float Offer(const b2RayCastInput& input, Collider2D& collider) {
        if (!(mask_ & LayerBit(collider.gameObject().layer()))) return input.maxFraction;
        b2Fixture* fixture = collider.fixture();
        b2RayCastOutput output;
        if (!fixture->RayCast(&output, input, 0)) return input.maxFraction;
        float fraction = output.fraction;
        b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
        return report_.ReportFixture(fixture, point, output.normal, fraction);
    }

private:
    const b2BroadPhase& broadPhase_;
    std::uint32_t mask_;
    b2RayCastCallback& report_;
};

} // namespace

GameObject* RaycastHit2D::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

struct Physics2D::Impl : b2ContactFilter {
    explicit Impl(Physics2D& owner) : owner(owner) {
        world.SetContactFilter(this);
        world.SetContactListener(&contacts);
        // A sleeping body skips contact updates, so it would miss areas that code moves onto
        // or away from it; the game has few bodies, so they all stay awake.
        world.SetAllowSleeping(false);
        layerNames[0] = "Default";
    }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Collider2D* ca = Collider2D::OfFixture(*a);
        const Collider2D* cb = Collider2D::OfFixture(*b);
        return ca && cb && owner.ShouldCollide(*ca, *cb);
    }

    Physics2D& owner;
    ContactDispatcher contacts;
    b2World world{b2Vec2(0, -9.81f)};
    /// Bit b of ignored[a]: layers a and b never touch.
    std::array<std::uint32_t, kLayerCount> ignored{};
    std::array<std::string, kLayerCount> layerNames;
    std::string noName;
    std::vector<Collider2D*> colliders;
    std::vector<Rigidbody2D*> bodies;
    std::uint64_t nextOrder = 0;
    /// Transform versions up to which bodies and static areas match their transforms.
    std::uint64_t bodiesSynced = 0;
    std::uint64_t areasSynced = 0;
    /// Areas whose sync waits (see Simulate).
    std::size_t waiting = 0;
    /// Where the live areas are, for the queries.
    AreaGrid grid;
    /// Changed since the last step (see Stir).
    bool stirred = true;
    /// Boxes around the pushed bodies, kept from step to step so that a step allocates nothing,
    /// and the box round them all.
    std::vector<b2AABB> reach;
    b2AABB reachAround;
    std::uint64_t step = 0;
};

Physics2D::Physics2D(World& world) : impl_(std::make_unique<Impl>(*this)), world_(world) {
    impl_->bodiesSynced = impl_->areasSynced = world_.transformVersion();
}

Physics2D::~Physics2D() = default;

b2World& Physics2D::box2d() {
    return impl_->world;
}

// ---------------------------------------------------------------------------------------------
// Settings

Vector2 Physics2D::gravity() const {
    b2Vec2 g = impl_->world.GetGravity();
    return {g.x, g.y};
}

void Physics2D::setGravity(Vector2 g) {
    impl_->world.SetGravity(ToB2(g));
    Stir();
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error("IgnoreLayerCollision: no layer " + std::to_string(ValidLayer(a) ? b : a));
        return;
    }
    if (ignore) {
        impl_->ignored[a] |= LayerBit(b);
        impl_->ignored[b] |= LayerBit(a);
    } else {
        impl_->ignored[a] &= ~LayerBit(b);
        impl_->ignored[b] &= ~LayerBit(a);
    }
    // Existing contacts between the two layers are judged again at the next step.
    Stir();
    for (Collider2D* c : impl_->colliders) {
        int layer = c->gameObject().layer();
        if (layer == a || layer == b) c->fixture()->Refilter();
    }
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) const {
    return ValidLayer(a) && ValidLayer(b) && (impl_->ignored[a] & LayerBit(b)) != 0;
}

bool Physics2D::SamePose(const b2Body& body, Vector3 position, float radians) {
    auto near = [](float a, float b) {
        return std::fabs(a - b) <= 1e-6f * std::max({1.0f, std::fabs(a), std::fabs(b)});
    };
    b2Vec2 p = body.GetPosition();
    return near(p.x, position.x) && near(p.y, position.y) && near(body.GetAngle(), radians);
}

bool Physics2D::ShouldCollide(const Collider2D& a, const Collider2D& b) const {
    return (impl_->ignored[a.gameObject().layer()] & LayerBit(b.gameObject().layer())) == 0;
}

void Physics2D::SetLayerName(int layer, std::string name) {
    if (!ValidLayer(layer)) {
        Log::Error("SetLayerName: no layer " + std::to_string(layer) + " for \"" + name + "\"");
        return;
    }
    impl_->layerNames[layer] = std::move(name);
}

int Physics2D::NameToLayer(const std::string& name) const {
    if (name.empty()) return -1;
    auto it = std::find(impl_->layerNames.begin(), impl_->layerNames.end(), name);
    return it == impl_->layerNames.end() ? -1 : static_cast<int>(it - impl_->layerNames.begin());
}

const std::string& Physics2D::LayerToName(int layer) const {
    return ValidLayer(layer) ? impl_->layerNames[layer] : impl_->noName;
}

std::uint32_t Physics2D::GetMask(std::initializer_list<std::string> names) const {
    std::uint32_t mask = 0;
    for (const std::string& name : names) {
        int layer = NameToLayer(name);
        if (layer < 0)
            Log::Warning("GetMask: no layer named \"" + name + "\"");
        else
            mask |= LayerBit(layer);
    }
    return mask;
}

// ---------------------------------------------------------------------------------------------
// Queries

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, std::uint32_t layerMask) {
    SyncTransforms();
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = std::max(0.0f, radius);
    b2AABB box;
    box.lowerBound = circle.m_p - b2Vec2(circle.m_radius, circle.m_radius);
    box.upperBound = circle.m_p + b2Vec2(circle.m_radius, circle.m_radius);
    const b2BroadPhase& broadPhase = impl_->world.GetContactManager().m_broadPhase;
    OverlapCollector collector(broadPhase, circle, box, layerMask);
    AreaGrid& grid = impl_->grid;
    // The grid cannot serve a query asked from inside one of its walks, nor a box without ends.
    if (grid.walking() || !Finite(box)) {
        broadPhase.Query(&collector, box);
    } else {
        grid.Refresh();
        grid.ForEachNear(box, [&](Collider2D& collider) { collector.Offer(collider); });
    }
    std::sort(collector.found.begin(), collector.found.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->order() < b->order(); });
    return std::move(collector.found);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask) {
    std::vector<Collider2D*> all = OverlapCircleAll(center, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vector2 start, Vector2 end, std::uint32_t layerMask) {
    return Cast(start, end, layerMask, nullptr);
}

std::vector<RaycastHit2D> Physics2D::LinecastUntil(Vector2 start, Vector2 end, std::uint32_t layerMask,
                                                   const std::function<bool(const Collider2D&)>& stops) {
    std::vector<RaycastHit2D> hits = Cast(start, end, layerMask, &stops);
    auto stop =
        std::find_if(hits.begin(), hits.end(), [&](const RaycastHit2D& hit) { return stops(*hit.collider); });
    if (stop != hits.end()) hits.erase(stop + 1, hits.end());
    return hits;
}

std::vector<RaycastHit2D> Physics2D::Cast(Vector2 start, Vector2 end, std::uint32_t layerMask,
                                          const std::function<bool(const Collider2D&)>* stops) {
    SyncTransforms();
    float length = Vector2::Distance(start, end);
    if (!(length > 1e-6f) || !std::isfinite(length)) return {}; // Box2D cannot cast a point
    RayCollector collector(layerMask, stops);
    const b2BroadPhase& broadPhase = impl_->world.GetContactManager().m_broadPhase;
    MaskedRayCast cast(broadPhase, layerMask, collector);
    b2RayCastInput input;
    input.p1 = ToB2(start);
    input.p2 = ToB2(end);
    input.maxFraction = 1;
    AreaGrid& grid = impl_->grid;
    if (grid.walking()) {
        broadPhase.RayCast(&cast, input);
    } else {
        grid.Refresh();
        b2Vec2 along = input.p2 - input.p1;
        grid.ForEachAlong(input.p1, input.p2, [&](Collider2D& collider) {
            if (MayMeet(collider.fixture()->GetAABB(0), input.p1, along, input.maxFraction))
                input.maxFraction = cast.Offer(input, collider);
            return input.maxFraction;
        });
    }
    for (RaycastHit2D& hit : collector.hits)
        hit.distance = hit.fraction * length;
    std::sort(collector.hits.begin(), collector.hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->order() < b.collider->order();
    });
    return std::move(collector.hits);
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, std::uint32_t layerMask) {
    std::vector<RaycastHit2D> all =
        LinecastUntil(start, end, layerMask, [](const Collider2D&) { return true; });
    return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                std::uint32_t layerMask) {
    std::optional<Vector2> end = RayEnd(origin, direction, distance);
    return end ? LinecastAll(origin, *end, layerMask) : std::vector<RaycastHit2D>{};
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, std::uint32_t layerMask) {
    std::optional<Vector2> end = RayEnd(origin, direction, distance);
    return end ? Linecast(origin, *end, layerMask) : RaycastHit2D{};
}

// ---------------------------------------------------------------------------------------------
// The step

void Physics2D::SyncTransforms() {
    // Bodies first: their areas' shapes are rebuilt against the moved body.
    SyncBodies();
    SyncAreas();
}

void Physics2D::SyncBodies() {
    if (world_.transformVersion() == impl_->bodiesSynced) return;
    // Only what moved since the last sync (bodies made since then were made in place).
    for (Rigidbody2D* body : impl_->bodies)
        if (body->transform().ChangedSince(impl_->bodiesSynced) && body->SyncToTransform())
            NoteMoved(*body->body());
    impl_->bodiesSynced = world_.transformVersion();
}

void Physics2D::SyncAreas() {
    SyncAreasWithin(nullptr);
}

const std::vector<b2AABB>& Physics2D::PushedReach(float seconds) {
    std::vector<b2AABB>& reach = impl_->reach;
    reach.clear();
    // Inside out: nothing overlaps it until a box is added.
    impl_->reachAround.lowerBound.Set(b2_maxFloat, b2_maxFloat);
    impl_->reachAround.upperBound.Set(-b2_maxFloat, -b2_maxFloat);
    for (const Rigidbody2D* rigidbody : impl_->bodies) {
        const b2Body* body = rigidbody->body();
        if (!body || body->GetType() != b2_dynamicBody || !body->GetFixtureList()) continue;
        b2AABB box = body->GetFixtureList()->GetAABB(0);
        for (const b2Fixture* f = body->GetFixtureList()->GetNext(); f; f = f->GetNext())
            box.Combine(f->GetAABB(0));
        // Far more than the body can travel in the step, plus Box2D's own margins.
        float margin = 1.0f + 6.0f * body->GetLinearVelocity().Length() * seconds;
        box.lowerBound -= b2Vec2(margin, margin);
        box.upperBound += b2Vec2(margin, margin);
        impl_->reachAround.Combine(box);
        reach.push_back(box);
    }
    return reach;
}

void Physics2D::SyncAreasWithin(const std::vector<b2AABB>* reach) {
    if (world_.transformVersion() == impl_->areasSynced && impl_->waiting == 0) return;
    for (Collider2D* collider : impl_->colliders) {
        if (!collider->syncWaits_ && !collider->transform().ChangedSince(impl_->areasSynced)) continue;
        if (!reach || collider->MayReach(*reach, impl_->reachAround)) {
            if (collider->syncWaits_) --impl_->waiting;
            collider->syncWaits_ = false;
            collider->SyncToTransform();
        } else if (!collider->syncWaits_) {
            collider->syncWaits_ = true;
            ++impl_->waiting;
        }
    }
    impl_->areasSynced = world_.transformVersion();
}

void Physics2D::Simulate(float seconds) {
    // Only areas that a pushed body may reach during the step are brought up to date; the rest
    // (a turning board's hundreds) wait for the next query or the next step that has a pushed
    // body near them. Bodies always are: the step writes their poses back to their transforms.
    SyncBodies();
    SyncAreasWithin(&PushedReach(seconds));
    LetRestingBodiesSleep();
    impl_->contacts.BeginStep(++impl_->step);
    impl_->world.Step(seconds, 8, 3);
    for (Rigidbody2D* body : impl_->bodies)
        if (body->body()->IsAwake()) PlaceAgain(*body->body());
    NoteRestingBodies();
    WriteBodiesBack();
    impl_->contacts.Deliver();
}

void Physics2D::Stir() {
    impl_->stirred = true;
}

namespace {

Rigidbody2D* RigidbodyOf(const b2Body& body) {
    return reinterpret_cast<Rigidbody2D*>(const_cast<b2Body&>(body).GetUserData().pointer);
}

/// A body whose step changes nothing: nothing pushes it (its areas are all triggers, so no
/// contact does; no gravity, no force) and it stands still, without even a negative zero that
/// sleeping would make positive.
bool Still(const b2Body& body, b2Vec2 gravity) {
    if (body.GetType() != b2_dynamicBody) return false;
    b2Vec2 v = body.GetLinearVelocity();
    if (v.x != 0 || v.y != 0 || std::signbit(v.x) || std::signbit(v.y)) return false;
    float w = body.GetAngularVelocity();
    if (w != 0 || std::signbit(w)) return false;
    if (body.GetGravityScale() != 0 && (gravity.x != 0 || gravity.y != 0)) return false;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        if (!f->IsSensor()) return false;
    return true;
}

} // namespace

void Physics2D::WakeFor(const Collider2D& collider) {
    const b2Fixture* fixture = collider.fixture();
    if (!fixture) return;
    const b2Body& body = *fixture->GetBody();
    if (body.GetType() != b2_staticBody) {
        if (auto* rigidbody = RigidbodyOf(body)) rigidbody->keepAwake_ = true;
        return;
    }
    // A still area: the bodies it touches or touched, and those near it.
    for (const b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next)
        if (auto* rigidbody = RigidbodyOf(*edge->other)) rigidbody->keepAwake_ = true;
    b2AABB near = fixture->GetAABB(0);
    near.lowerBound -= b2Vec2(kPairReach, kPairReach);
    near.upperBound += b2Vec2(kPairReach, kPairReach);
    for (Rigidbody2D* rigidbody : impl_->bodies) {
        if (!rigidbody->resting_ || rigidbody->keepAwake_) continue;
        for (const b2Fixture* f = rigidbody->body()->GetFixtureList(); f; f = f->GetNext())
            if (b2TestOverlap(near, f->GetAABB(0))) rigidbody->keepAwake_ = true;
    }
}

void Physics2D::LetRestingBodiesSleep() {
    // A body that stood still through the last step, with nothing changed since that touches it
    // or an area near it, would come out of this one as it went in, its trigger contacts too:
    // Box2D may pass over it, and over its contacts with areas that do not move either. A woken
    // body is stepped as if it never slept (contacts and all).
    bool all = std::exchange(impl_->stirred, false);
    for (Rigidbody2D* rigidbody : impl_->bodies) {
        bool woken = std::exchange(rigidbody->keepAwake_, false);
        rigidbody->body()->SetAwake(all || woken || !rigidbody->resting_);
    }
}

void Physics2D::NoteRestingBodies() {
    b2Vec2 gravity = impl_->world.GetGravity();
    for (Rigidbody2D* rigidbody : impl_->bodies)
        rigidbody->resting_ = Still(*rigidbody->body(), gravity);
}

bool Physics2D::HasMovingBodies() const {
    b2Vec2 g = impl_->world.GetGravity();
    bool pulled = g.x != 0 || g.y != 0;
    for (const Rigidbody2D* rigidbody : impl_->bodies) {
        const b2Body* body = rigidbody->body();
        if (!body || body->GetType() == b2_staticBody) continue;
        b2Vec2 v = body->GetLinearVelocity();
        if (v.x != 0 || v.y != 0 || body->GetAngularVelocity() != 0) return true;
        if (pulled && body->GetType() == b2_dynamicBody && body->GetGravityScale() != 0) return true;
    }
    return false;
}

void Physics2D::WriteBodiesBack() {
    bool bodiesWere = world_.transformVersion() == impl_->bodiesSynced;
    bool areasWere = world_.transformVersion() == impl_->areasSynced;
    bool movedOthers = false;
    for (Rigidbody2D* body : impl_->bodies)
        if (body->WriteBack() && body->transform().childCount() > 0) movedOthers = true;
    // Bodies now match their transforms; only children carried along need a sync.
    if (movedOthers) return;
    if (bodiesWere) impl_->bodiesSynced = world_.transformVersion();
    if (areasWere) impl_->areasSynced = world_.transformVersion();
}

// ---------------------------------------------------------------------------------------------
// Registry of live areas and bodies (what a sync walks)

std::uint64_t Physics2D::NextColliderOrder() {
    return ++impl_->nextOrder;
}

namespace {

// Each item keeps its index in the list, so removal is a swap with the last.
template <class T> void AddTo(std::vector<T*>& list, T& item, std::size_t& index) {
    index = list.size();
    list.push_back(&item);
}

template <class T, class IndexOf> void RemoveFrom(std::vector<T*>& list, T& item, IndexOf indexOf) {
    std::size_t index = indexOf(item);
    if (index >= list.size() || list[index] != &item) return;
    list[index] = list.back();
    indexOf(*list[index]) = index;
    list.pop_back();
}

} // namespace

void Physics2D::Register(Collider2D& collider) {
    AddTo(impl_->colliders, collider, collider.registryIndex_);
    impl_->grid.Add(collider);
    WakeFor(collider);
}

void Physics2D::Unregister(Collider2D& collider) {
    impl_->grid.Remove(collider);
    if (std::exchange(collider.syncWaits_, false)) --impl_->waiting;
    RemoveFrom(impl_->colliders, collider, [](Collider2D& c) -> std::size_t& { return c.registryIndex_; });
}

void Physics2D::NoteMoved(Collider2D& collider) {
    impl_->grid.NoteMoved(collider);
    WakeFor(collider);
}

void Physics2D::NoteMoved(const b2Body& body) {
    if (auto* rigidbody = RigidbodyOf(body)) rigidbody->keepAwake_ = true;
    PlaceAgain(body);
}

void Physics2D::PlaceAgain(const b2Body& body) {
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        if (Collider2D* collider = Collider2D::OfFixture(const_cast<b2Fixture&>(*f)))
            impl_->grid.NoteMoved(*collider);
}

void Physics2D::Register(Rigidbody2D& body) {
    AddTo(impl_->bodies, body, body.registryIndex_);
}

void Physics2D::Unregister(Rigidbody2D& body) {
    RemoveFrom(impl_->bodies, body, [](Rigidbody2D& b) -> std::size_t& { return b.registryIndex_; });
}

} // namespace engine
