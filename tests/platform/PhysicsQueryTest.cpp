/*
 * Checks overlap and line queries on small worlds of boxes and circles, first against answers
 * worked out by hand, then against Box2D itself. The hand-made cases mostly compare names, because
 * results have a fixed order: creation order for overlaps, nearest first for casts. The comparison
 * cases build a reference from Box2D's distance test, tree walk and ray cast, and demand the same
 * areas, order and fractions from the engine. QueryField supplies a seeded scene that changes
 * between rounds and shares its random generator with the test, so the order of draws decides
 * which cases run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "platform/Log.h"
#include "platform/PhysicsScene.h"
#include "platform/Random.h"

namespace engine {
namespace {
using namespace engine::testing;
using Names3 = std::vector<std::string>;

// The circle of radius 2 reaches every object but Far, so the other absences come from switches:
// Off has a disabled collider, Hidden an inactive object. Trigger stays in, since being a trigger
// does not hide an area from queries.
TEST(PhysicsQuery, OverlapCircleAllKeepsCreationOrderAndSkipsOffAreas) {
    World world;
    // Created in an order unrelated to position, so the broad phase's order differs.
    MakeBox(world, "C", {1, 0});
    MakeBox(world, "A", {-1, 0});
    MakeBox(world, "Off", {0, 0}).GetComponent<Collider2D>()->setEnabled(false);
    MakeCircle(world, "Trigger", {0, 1}).GetComponent<Collider2D>()->setIsTrigger(true);
    MakeBox(world, "Hidden", {0, -1}).SetActive(false);
    MakeBox(world, "B", {0, 0.5f});
    MakeBox(world, "Far", {9, 9});

    EXPECT_EQ(Names(world.physics().OverlapCircleAll({0, 0}, 2)), (Names3{"C", "A", "Trigger", "B"}));
    // The single-result form returns the first in creation order, not the closest: B's side passes
    // through the centre and C's is 0.5 away, yet C wins.
    EXPECT_EQ(world.physics().OverlapCircle({0, 0}, 2)->gameObject().name(), "C");
    EXPECT_EQ(world.physics().OverlapCircle({20, 20}, 2), nullptr);
}

TEST(PhysicsQuery, MaskSelectsLayersAndLayerChangesCount) {
    World world;
    Physics2D& physics = world.physics();
    physics.SetLayerName(9, "Ball");
    physics.SetLayerName(10, "Mesh");
    GameObject& ball = MakeCircle(world, "Ball", {0, 0});
    ball.setLayer(9);
    MakeCircle(world, "Mesh", {0.2f, 0}).setLayer(10);
    MakeCircle(world, "Plain", {-0.2f, 0});

    EXPECT_EQ(Names(physics.OverlapCircleAll({0, 0}, 1, physics.GetMask({"Mesh"}))), Names3{"Mesh"});
    // Each name gives one bit: Ball on layer 9 and Default on layer 0 make 0x201. Plain never had
    // its layer set, so it matches Default.
    EXPECT_EQ(Names(physics.OverlapCircleAll({0, 0}, 1, physics.GetMask({"Ball", "Default"}))),
              (Names3{"Ball", "Plain"}));
    EXPECT_EQ(Names(physics.OverlapCircleAll({0, 0}, 1, ~physics.GetMask({"Ball"}))),
              (Names3{"Mesh", "Plain"}));
    // The layer changes after queries have already run, so an answer based on the old layer would
    // fail here. Ball still comes first because it was created first.
    ball.setLayer(10);
    EXPECT_EQ(Names(physics.OverlapCircleAll({0, 0}, 1, physics.GetMask({"Mesh"}))),
              (Names3{"Ball", "Mesh"}));
}

TEST(PhysicsQuery, LayerNamesAndBadLayers) {
    World world;
    Physics2D& physics = world.physics();
    LogCapture capture;
    physics.SetLayerName(9, "Ball");
    EXPECT_EQ(physics.NameToLayer("Ball"), 9);
    EXPECT_EQ(physics.LayerToName(9), "Ball");
    EXPECT_EQ(physics.NameToLayer("Default"), 0);
    EXPECT_EQ(physics.NameToLayer("Nothing"), -1);
    EXPECT_EQ(physics.NameToLayer(""), -1);
    EXPECT_EQ(physics.LayerToName(40), "");
    // An unknown name adds no bit and is logged, leaving Ball's 1 << 9 = 512. Shifting by the -1
    // that NameToLayer returns would be undefined behaviour.
    EXPECT_EQ(physics.GetMask({"Ball", "Nothing"}), 1u << 9);
    EXPECT_TRUE(capture.HasFragment("Nothing"));
    // Masks have 32 bits, so 32 is the first number past the end and -1 the first below the start.
    // Both calls must leave the tables alone and log the number they refused.
    physics.SetLayerName(32, "Over");
    physics.IgnoreLayerCollision(3, -1);
    EXPECT_EQ(physics.NameToLayer("Over"), -1);
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(3, -1));
    EXPECT_TRUE(capture.HasFragment("no layer 32"));
    EXPECT_TRUE(capture.HasFragment("no layer -1"));
}

// One circle query against a unit box at the origin, turned by `rotation` degrees. A radius of 0
// asks about a single point.
struct OverlapCase {
    const char* name;
    float rotation;
    Vector2 center;
    float radius;
    bool hit;
};

class PhysicsOverlapExact : public ::testing::TestWithParam<OverlapCase> {};

// The broad phase keeps fattened boxes; only a real overlap counts.
TEST_P(PhysicsOverlapExact, MatchesTheShape) {
    const OverlapCase& c = GetParam();
    World world;
    MakeBox(world, "Box", {0, 0}).transform().setRotation(c.rotation);
    EXPECT_EQ(world.physics().OverlapCircle(c.center, c.radius) != nullptr, c.hit);
}

// The unturned box ends at x = 0.5. A circle at 0.6 with radius 0.05 reaches 0.55 and misses; with
// 0.11 it reaches 0.49 and hits. Turned by 45 degrees, the tip lies at sqrt(0.5) = 0.707, which
// the circle reaching 0.67 overlaps, while (0.6, 0.6) is about 0.35 from the nearest side.
INSTANTIATE_TEST_SUITE_P(Cases, PhysicsOverlapExact,
                         ::testing::Values(OverlapCase{"InsideFatMarginOfEdge", 0, {0.6f, 0}, 0.05f, false},
                                           OverlapCase{"TouchingEdge", 0, {0.6f, 0}, 0.11f, true},
                                           OverlapCase{"PointInside", 0, {0.2f, 0.2f}, 0, true},
                                           OverlapCase{"PointJustOutside", 0, {0.51f, 0}, 0, false},
                                           // Turned 45°: the box's bounding square corner is empty space.
                                           OverlapCase{
                                               "TurnedBoxCornerOfBounds", 45, {0.6f, 0.6f}, 0.05f, false},
                                           OverlapCase{"TurnedBoxTip", 45, {0.72f, 0}, 0.05f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

/// Box2D's own distance test between the area's fixture (a polygon without its skin) and a
/// circle: the reference a query must agree with.
bool Box2DSaysOverlap(const Collider2D& area, Vector2 center, float radius) {
    b2CircleShape circle;
    circle.m_p.Set(center.x, center.y);
    circle.m_radius = radius;
    b2DistanceInput input;
    input.proxyA.Set(area.fixture()->GetShape(), 0);
    // Box2D gives polygons a thin rounded skin through this radius. Zeroing it leaves the sharp
    // outline; a circle keeps its radius, since that is its real size.
    if (area.fixture()->GetType() == b2Shape::e_polygon) input.proxyA.m_radius = 0;
    input.proxyB.Set(&circle, 0);
    input.transformA = area.fixture()->GetBody()->GetTransform();
    // The circle's centre was set in world coordinates, so its transform must add nothing.
    input.transformB.SetIdentity();
    // Takes both radii off the distance between the cores, down to 0 at least. Without it the
    // circle would be tested as a bare centre point.
    input.useRadii = true;
    b2SimplexCache cache;
    // A count of 0 tells b2Distance that there is no earlier simplex to start from. The struct
    // does not initialise itself, so leaving this out would feed it garbage.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    // The same threshold as Box2D's b2TestOverlap, about 1.2e-6, so a circle that stops a hair
    // short of the area still counts as overlapping.
    return output.distance < 10.0f * b2_epsilon;
}

/// Queries at each of `centers` that answer otherwise than Box2D's own test, and how many of
/// them Box2D calls a hit.
struct Agreement {
    int disagreements = 0;
    int hits = 0;
    std::string first;
};
// `found` only says that some area was hit, so `area` must be the only one within reach of the
// centres; a neighbour would otherwise count as a hit.
Agreement Compare(World& world, const Collider2D& area, const std::vector<Vector2>& centers, float radius) {
    Agreement out;
    for (Vector2 center : centers) {
        bool expected = Box2DSaysOverlap(area, center, radius);
        bool found = world.physics().OverlapCircle(center, radius) != nullptr;
        out.hits += expected ? 1 : 0;
        // The increment runs only on a mismatch and yields 0 just for the first, so later ones are
        // counted while the text of the first is kept.
        if (found != expected && out.disagreements++ == 0)
            out.first = "radius " + std::to_string(radius) + " at " + std::to_string(center.x) + ", " +
                        std::to_string(center.y);
    }
    return out;
}

/// Points `distance` (plus a few rounding steps either way) out from `rim` along `out`, taken in
/// the frame of `frame` (the world's without one).
void AddAround(std::vector<Vector2>& centers, const Transform* frame, Vector2 rim, Vector2 out,
               float distance) {
    // Makes 61 points, from 3e-6 short of the distance to 3e-6 beyond it. Floats between 1 and 2
    // are about 1.2e-7 apart, so a step there lands on a neighbouring float or on the same one.
    for (int k = -30; k <= 30; ++k) {
        Vector2 at = rim + out * (distance + static_cast<float>(k) * 1e-7f);
        centers.push_back(frame ? frame->TransformPoint(Vector3(at)).xy() : at);
    }
}

// Distances from the rim at which a shortcut might hand over to Box2D's test.
constexpr float kOffRim[] = {-1e-3f, -3e-4f, -1e-4f, -3e-5f, -1e-5f, 0, 1e-5f, 3e-5f, 1e-4f, 3e-4f, 1e-3f};

// Areas are mostly settled by plain distances; right at the rim, and where that shortcut hands
// over to Box2D, a query answers exactly as Box2D's test would, rounding and all.
TEST(PhysicsQuery, OverlapAgreesWithBox2DAtTheRim) {
    World world;
    GameObject& ball = MakeCircle(world, "Ball", {1.3f, -2.7f}, 0.25f);
    // With an offset and a turn, the area's centre leaves the object's position: (0.1, 0.05)
    // turned by 30 degrees is about (0.062, 0.093). The rim is therefore measured from
    // WorldCenter().
    ball.GetComponent<CircleCollider2D>()->setOffset({0.1f, 0.05f});
    ball.transform().setRotation(30);
    GameObject& box = MakeBox(world, "Box", {-4.1f, 3.3f}, {0.6f, 1.0f});
    box.transform().setRotation(-20);
    for (float radius : {0.0f, 0.2f, 0.5f}) {
        std::vector<Vector2> nearBall, nearBox;
        const Collider2D& circle = *ball.GetComponent<Collider2D>();
        Vector2 middle = circle.WorldCenter();
        float reach = 0.25f + radius;
        // Steps of 0.4 rad run from 0 to 6.0, nearly the full 6.28, so the directions cover all
        // four quadrants.
        for (int a = 0; a < 16; ++a) {
            Vector2 dir{std::cos(static_cast<float>(a) * 0.4f), std::sin(static_cast<float>(a) * 0.4f)};
            for (float off : kOffRim)
                AddAround(nearBall, nullptr, middle, dir, reach + off);
        }
        // Sides (from inside, at the side and at the reach), and round the corners.
        const Transform* frame = &box.transform();
        for (float off : kOffRim)
            for (float along : {-0.45f, 0.0f, 0.3f})
                for (float depth : {off, radius + off}) {
                    // In the box's own frame the right side is x = 0.3 and the bottom y = -0.5.
                    // `along` slides the starting point along a side: at most 0.45 of the half
                    // height 0.5, and, times 0.6, at most 0.27 of the half width 0.3, so it stays
                    // short of the corners.
                    AddAround(nearBox, frame, {0.3f, along}, {1, 0}, depth);
                    AddAround(nearBox, frame, {along * 0.6f, -0.5f}, {0, -1}, depth);
                }
        // Angles from 0 to 1.4 rad stay inside the quarter turn (1.57) in which the top right
        // corner is the box's nearest point, so the distance from the corner is the distance from
        // the box.
        for (int a = 0; a < 8; ++a) {
            float angle = static_cast<float>(a) * 0.2f;
            for (float off : kOffRim)
                AddAround(nearBox, frame, {0.3f, 0.5f}, {std::cos(angle), std::sin(angle)}, radius + off);
        }
        const Collider2D* boxArea = box.GetComponent<Collider2D>();
        // Both pairs must have the same type for the braced list to compile, which is why
        // `boxArea` is a pointer to const like `&circle`.
        for (auto [area, centers] : {std::pair{&circle, &nearBall}, std::pair{boxArea, &nearBox}}) {
            Agreement agreement = Compare(world, *area, *centers, radius);
            EXPECT_EQ(agreement.disagreements, 0)
                << area->gameObject().name() << ", first at " << agreement.first;
            // The cases really straddle the rim.
            auto count = static_cast<int>(centers->size());
            // Without these bounds, centres that all hit or all missed would agree trivially. For
            // the ball about half should hit; for the box the share is higher at radius 0.2 and
            // 0.5, as the centres next to a side then all hit.
            EXPECT_GT(agreement.hits, count / 5) << area->gameObject().name();
            EXPECT_LT(agreement.hits, count * 4 / 5) << area->gameObject().name();
        }
    }
}

TEST(PhysicsQuery, LinecastAllNearestFirstWithDistances) {
    World world;
    MakeBox(world, "Far", {6, 0});
    MakeBox(world, "Near", {2, 0});
    MakeBox(world, "Middle", {4, 0}).GetComponent<Collider2D>()->setIsTrigger(true);
    MakeBox(world, "Off", {3, 0}).GetComponent<Collider2D>()->setEnabled(false);
    Physics2D& physics = world.physics();

    std::vector<RaycastHit2D> hits = physics.LinecastAll({0, 0}, {10, 0});
    // Unit boxes start half a unit before their centres, so Near is met at 2 - 0.5 = 1.5, which is
    // 0.15 of the 10 unit line, and Far at 5.5. The trigger counts; the disabled Off at x = 3 does
    // not.
    ASSERT_EQ(Names(hits), (Names3{"Near", "Middle", "Far"}));
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hits[0].fraction, 0.15f, 1e-5f);
    EXPECT_NEAR(hits[0].point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.x, -1, 1e-5f);
    EXPECT_NEAR(hits[2].distance, 5.5f, 1e-4f);
    EXPECT_EQ(physics.Linecast({0, 0}, {10, 0}).gameObject()->name(), "Near");
    EXPECT_EQ(physics.Linecast({10, 0}, {0, 0}).gameObject()->name(), "Far");
    // The line ends at x = 1, half a unit before Near's side, and a hit without an area converts
    // to false.
    EXPECT_FALSE(physics.Linecast({0, 0}, {1, 0}));
}

TEST(PhysicsQuery, LinecastUntilEndsAtTheFirstAcceptedHitAndKeepsItsEquals) {
    World world;
    MakeBox(world, "Far", {6, 0});
    // Two areas at the very same distance: creation order decides, as in LinecastAll.
    MakeBox(world, "TwinA", {4, 0});
    MakeBox(world, "TwinB", {4, 0});
    MakeBox(world, "Near", {2, 0}).GetComponent<Collider2D>()->setIsTrigger(true);
    Physics2D& physics = world.physics();
    auto named = [](std::string name) {
        // `name` is captured by value because the outer lambda's parameter is gone by the time the
        // returned test runs.
        return [name](const Collider2D& area) { return area.gameObject().name() == name; };
    };

    ASSERT_EQ(Names(physics.LinecastAll({0, 0}, {10, 0})), (Names3{"Near", "TwinA", "TwinB", "Far"}));
    // The accepted hit ends the list and is itself included. TwinA, at the same distance but
    // created earlier, stays in front of TwinB; when TwinA is accepted instead, TwinB is left out.
    EXPECT_EQ(Names(physics.LinecastUntil({0, 0}, {10, 0}, kAllLayers, named("TwinB"))),
              (Names3{"Near", "TwinA", "TwinB"}));
    EXPECT_EQ(Names(physics.LinecastUntil({0, 0}, {10, 0}, kAllLayers, named("TwinA"))),
              (Names3{"Near", "TwinA"}));
    EXPECT_EQ(Names(physics.LinecastUntil({0, 0}, {10, 0}, kAllLayers, named("None"))),
              (Names3{"Near", "TwinA", "TwinB", "Far"}));
    // Casting from the other end reverses the distances but not the tie: TwinA still precedes
    // TwinB.
    EXPECT_EQ(Names(physics.LinecastUntil({10, 0}, {0, 0}, kAllLayers, named("TwinB"))),
              (Names3{"Far", "TwinA", "TwinB"}));
    EXPECT_EQ(physics.Linecast({3, 0}, {10, 0}).gameObject()->name(), "TwinA");
}

TEST(PhysicsQuery, RaycastAllStopsAtItsDistance) {
    World world;
    MakeBox(world, "Near", {0, 2});
    MakeBox(world, "Far", {0, 6});
    Physics2D& physics = world.physics();

    // The direction only points; the distance sets the length. At 4 units the ray passes Near's
    // side at 1.5 and stops before Far's at 5.5, whereas a length scaled by the direction would be
    // 20 and reach both.
    EXPECT_EQ(Names(physics.RaycastAll({0, 0}, {0, 5}, 4)), Names3{"Near"});
    EXPECT_EQ(Names(physics.RaycastAll({0, 0}, {0, 1}, 100)), (Names3{"Near", "Far"}));
    RaycastHit2D hit = physics.Raycast({0, 0}, {0, 3}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 0.15f, 1e-5f);
    EXPECT_FALSE(physics.Raycast({0, 0}, {0, -1}, 10));
}

TEST(PhysicsQuery, RayFromInsideAnAreaDoesNotReportIt) {
    World world;
    MakeBox(world, "Around", {0, 0}, {2, 2});
    MakeCircle(world, "Round", {0, 4}, 2);
    MakeBox(world, "Ahead", {0, 8});
    // The origin lies inside Around, which is left out, but outside Round, which spans y = 2 to 6.
    // Starting from (0, 4) instead puts the ray inside Round, so just Ahead remains.
    EXPECT_EQ(Names(world.physics().RaycastAll({0, 0}, {0, 1}, 20)), (Names3{"Round", "Ahead"}));
    EXPECT_EQ(Names(world.physics().RaycastAll({0, 4}, {0, 1}, 20)), (Names3{"Ahead"}));
}

TEST(PhysicsQuery, DegenerateLinesFindNothing) {
    World world;
    MakeBox(world, "Box", {0, 0});
    Physics2D& physics = world.physics();
    EXPECT_TRUE(physics.LinecastAll({0, 0}, {0, 0}).empty());
    EXPECT_TRUE(physics.RaycastAll({-3, 0}, {0, 0}, 10).empty());
    EXPECT_TRUE(physics.RaycastAll({-3, 0}, {1, 0}, -1).empty());
    // An endless ray needs care: a plain start + direction * distance would compute 0 * infinity
    // for y, which is NaN.
    EXPECT_EQ(Names(physics.RaycastAll({-3, 0}, {1, 0}, std::numeric_limits<float>::infinity())),
              Names3{"Box"});
}

TEST(PhysicsQuery, MovedContainerCarriesItsChildrenAreas) {
    World world;
    GameObject& container = world.CreateGameObject("Container");
    for (int i = 0; i < 3; ++i)
        MakeBox(world, "Cell" + std::to_string(i), {static_cast<float>(i), 0}, {0.5f, 0.5f},
                &container.transform());
    Physics2D& physics = world.physics();
    // This query comes before the container moves, so the ones below must notice a change made
    // since the last query, and made to the parent rather than to the cells.
    ASSERT_EQ(Names(physics.OverlapCircleAll({1, 0}, 0.1f)), Names3{"Cell1"});

    container.transform().setPosition({0, 5});
    EXPECT_TRUE(physics.OverlapCircleAll({1, 0}, 0.1f).empty());
    EXPECT_EQ(Names(physics.OverlapCircleAll({1, 5}, 0.1f)), Names3{"Cell1"});
    EXPECT_EQ(physics.Linecast({1, 0}, {1, 10}).gameObject()->name(), "Cell1");

    // Turned a quarter about its origin, then doubled: cell 2 now sits at (0, 9).
    container.transform().setRotation(90);
    container.transform().setLocalScale({2, 2, 1});
    EXPECT_EQ(Names(physics.OverlapCircleAll({0, 9}, 0.1f)), Names3{"Cell2"});
    EXPECT_EQ(Names(physics.OverlapCircleAll({0.45f, 9}, 0.01f)), Names3{"Cell2"})
        << "size follows the scale";
}

// Queries look for their candidates near them, not in Box2D's whole tree. Whatever happened to
// the areas since the last query (moved, turned, rescaled, carried by their parent, switched off
// and on, destroyed, made, pushed by a step, sent far out of the field and back), a query must
// find exactly the areas Box2D's own tree walk and shape tests find, in the same order.
struct Box2DHit {
    Collider2D* area;
    float fraction;
    // Compares fractions exactly, with no tolerance, so the engine must arrive at the very same
    // float as Box2D's ray cast.
    bool operator==(const Box2DHit&) const = default;
};

// Keeps the order and cuts each hit down to the two values that the Box2D reference also records,
// so the lists compare directly.
std::vector<Box2DHit> Hits(const std::vector<RaycastHit2D>& hits) {
    std::vector<Box2DHit> out;
    for (const RaycastHit2D& hit : hits)
        out.push_back({hit.collider, hit.fraction});
    return out;
}

/// Every area on the layers that Box2D's tree walk and distance test find overlapping the
/// circle, in creation order.
std::vector<Collider2D*> Box2DOverlaps(World& world, Vector2 center, float radius, std::uint32_t mask) {
    // Gathers every fixture whose stored box meets the query box; returning true keeps the walk
    // going. These are mere candidates, as the stored boxes are larger than the shapes.
    struct Walk : b2QueryCallback {
        bool ReportFixture(b2Fixture* fixture) override {
            found.push_back(Collider2D::OfFixture(*fixture));
            return true;
        }
        std::vector<Collider2D*> found;
    } walk;
    // The calls below go straight to Box2D, past the engine's query methods, so transform changes
    // have to be passed on explicitly first.
    world.physics().SyncTransforms();
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.y - radius);
    box.upperBound.Set(center.x + radius, center.y + radius);
    world.physics().box2d().QueryAABB(&walk, box);
    std::vector<Collider2D*> out;
    // Shifts the mask down by the area's layer and tests the lowest bit, then applies the exact
    // shape test that drops the candidates whose boxes alone were met.
    for (Collider2D* area : walk.found)
        if ((mask >> area->gameObject().layer() & 1) && Box2DSaysOverlap(*area, center, radius))
            out.push_back(area);
    // The tree reports fixtures in an order of its own, so the list is sorted to match what
    // OverlapCircleAll promises.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->order() < b->order(); });
    return out;
}

/// Every area on the layers that Box2D's ray cast meets, nearest first (equals in creation order).
std::vector<Box2DHit> Box2DCast(World& world, Vector2 from, Vector2 to, std::uint32_t mask) {
    struct Walk : b2RayCastCallback {
        float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override {
            hits.push_back({Collider2D::OfFixture(*fixture), fraction});
            // Returning 1 leaves the ray at full length. Returning `fraction` would clip it at
            // this hit and lose farther ones, which a complete list needs.
            return 1;
        }
        std::vector<Box2DHit> hits;
    } walk;
    world.physics().SyncTransforms();
    world.physics().box2d().RayCast(&walk, {from.x, from.y}, {to.x, to.y});
    std::vector<Box2DHit> out;
    for (const Box2DHit& hit : walk.hits)
        if (mask >> hit.area->gameObject().layer() & 1) out.push_back(hit);
    // Box2D reports hits in no particular order. Equal fractions fall back to creation order,
    // which makes the result unique and comparable element by element.
    std::sort(out.begin(), out.end(), [](const Box2DHit& a, const Box2DHit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.area->order() < b.area->order();
    });
    return out;
}

// A board carrying 48 random areas, plus fixed surroundings, that Change() alters one step at a
// time. The seed is constant, so a failing round comes back on the next run. It keeps a reference
// to the world, which must outlive it.
class QueryField {
public:
    explicit QueryField(World& world) : world_(world), random_(11) {
        board_ = &world.CreateGameObject("Board");
        for (int i = 0; i < 48; ++i)
            areas_.push_back(&MakeArea(&board_->transform(), RandomPlace()));
        // Walls, areas outside the field, one crossing its edge, a body that moves by steps.
        MakeBox(world, "LeftWall", {-4.1f, 0}, {0.2f, 20});
        MakeBox(world, "RightWall", {4.1f, 0}, {0.2f, 20});
        MakeBox(world, "FarRight", {40, 1});
        MakeCircle(world, "FarBelow", {0, -60});
        MakeBox(world, "Across", {0, 18}, {90, 1});
        // MakeBall switches gravity off; the next line turns it partly on, so the path bends. This
        // object is not in `areas_`, so Change() moves it only through simulation steps.
        GameObject& ball = MakeBall(world, "Ball", {-3, -5}, {2.5f, 4});
        ball.GetComponent<Rigidbody2D>()->setGravityScale(0.3f);
    }

    // Elements in braces are evaluated left to right, so x is drawn before y with every compiler.
    // Function arguments would leave that order open and make the scene differ.
    Vector2 RandomPlace() { return {random_.Range(-4.0f, 4.0f), random_.Range(-7.0f, 7.0f)}; }

    GameObject& MakeArea(Transform* parent, Vector2 at) {
        std::string name = "Area" + std::to_string(made_++);
        GameObject& o = world_.CreateGameObject(name, parent);
        o.transform().setPosition(at);
        o.transform().setRotation(random_.Range(0.0f, 90.0f));
        // `made_` has already been raised, so Area0 sees 1 and becomes a box, Area1 a circle. The
        // test for 3 below puts Area2 (a box) and Area5 (a circle) on layer 9, so both shapes
        // occur there.
        if (made_ % 2)
            o.AddComponent<BoxCollider2D>().setSize({random_.Range(0.1f, 1.5f), random_.Range(0.1f, 0.8f)});
        else
            o.AddComponent<CircleCollider2D>().setRadius(random_.Range(0.05f, 0.6f));
        if (made_ % 3 == 0) o.setLayer(9);
        return o;
    }

    /// One change of some kind to the areas.
    void Change() {
        // Range excludes its upper end for integers, so the result is a valid index.
        auto pick = static_cast<std::size_t>(random_.Range(0, static_cast<int>(areas_.size())));
        GameObject& area = *areas_[pick];
        // Draws 0 to 7, so the default branch stands for 7 alone.
        switch (random_.Range(0, 8)) {
        case 0:
            area.transform().setPosition(RandomPlace());
            break;
        case 1:
            area.transform().setRotation(random_.Range(-180.0f, 180.0f));
            break;
        case 2:
            board_->transform().setPosition({random_.Range(-0.5f, 0.5f), random_.Range(-2.0f, 2.0f)});
            board_->transform().setRotation(random_.Range(-10.0f, 10.0f));
            break;
        case 3:
            area.GetComponent<Collider2D>()->setEnabled(!area.GetComponent<Collider2D>()->enabled());
            // A disabled area stays in `areas_`, so a later pick can switch it on again.
            break;
        case 4:
            world_.DestroyImmediate(area);
            // `area` refers to a destroyed object by now, so the slot is refilled through its
            // index. Leaving the old pointer would break the next pick.
            areas_[pick] = &MakeArea(&board_->transform(), RandomPlace());
            break;
        case 5:
            area.transform().setLocalScale({random_.Range(0.5f, 2.0f), random_.Range(0.5f, 2.0f), 1});
            break;
        case 6:
            for (int i = 0; i < 5; ++i)
                world_.physics().Simulate(1.0f / 60);
            break;
        default:
            area.transform().setPosition({random_.Range(-50.0f, 50.0f), random_.Range(-50.0f, 50.0f)});
            break;
        }
    }

    // Handed out by reference so that test and field draw from one sequence; an extra draw in
    // either shifts every later case.
    Random& random() { return random_; }

private:
    World& world_;
    Random random_;
    GameObject* board_ = nullptr;
    std::vector<GameObject*> areas_;
    int made_ = 0;
};

TEST(PhysicsQuery, QueriesFindWhatBox2DsOwnWalkFindsWhileAreasChange) {
    World world;
    QueryField field(world);
    Random& random = field.random();
    Physics2D& physics = world.physics();
    // Stops at the first circle (often near) or at a wall (often far, after many others).
    auto circles = [](const Collider2D& area) { return area.fixture()->GetType() == b2Shape::e_circle; };
    auto walls = [](const Collider2D& area) { return area.gameObject().name().ends_with("Wall"); };
    int overlaps = 0, hits = 0;
    for (int round = 0; round < 150; ++round) {
        field.Change();
        for (int q = 0; q < 4; ++q) {
            // Odd queries see all layers, even ones just layer 9. The walls are on the default
            // layer, so the wall stop test below is used with the odd queries, where walls can be
            // met.
            std::uint32_t mask = q % 2 ? kAllLayers : 1u << 9;
            // Mostly in the field, sometimes from far outside it.
            float spread = q == 3 ? 60.0f : 6.0f;
            Vector2 center{random.Range(-spread, spread), random.Range(-spread, spread)};
            float radius = random.Range(0.0f, 1.5f);
            std::vector<Collider2D*> expected = Box2DOverlaps(world, center, radius, mask);
            ASSERT_EQ(physics.OverlapCircleAll(center, radius, mask), expected) << "round " << round;
            overlaps += static_cast<int>(expected.size());

            Vector2 from{random.Range(-spread, spread), random.Range(-spread, spread)};
            Vector2 to = q == 2 ? from + Vector2{random.Range(-0.5f, 0.5f), 0} // short and flat
                                : Vector2{random.Range(-8.0f, 8.0f), random.Range(-10.0f, 10.0f)};
            std::vector<Box2DHit> all = Box2DCast(world, from, to, mask);
            ASSERT_EQ(Hits(physics.LinecastAll(from, to, mask)), all) << "round " << round;
            std::function<bool(const Collider2D&)> stops = circles;
            if (q % 2) stops = walls;
            auto stop =
                std::find_if(all.begin(), all.end(), [&](const Box2DHit& h) { return stops(*h.area); });
            // Cuts the reference list just behind the stopping hit, keeping that hit: of three
            // hits with the second accepted, two remain. `stop + 1` is valid since `stop` is not
            // the end.
            if (stop != all.end()) all.erase(stop + 1, all.end());
            ASSERT_EQ(Hits(physics.LinecastUntil(from, to, mask, stops)), all) << "round " << round;
            hits += static_cast<int>(all.size());
        }
    }
    // The cases found plenty.
    EXPECT_GT(overlaps, 150);
    // Guards against rounds in which both sides agree on empty lists.
    EXPECT_GT(hits, 150);
}

// A query asked while another one is deciding where to stop gets the same answers.
TEST(PhysicsQuery, AQueryInsideACastsStopTestAnswersAsAlone) {
    World world;
    QueryField field(world);
    Physics2D& physics = world.physics();
    std::vector<Collider2D*> inner;
    std::vector<RaycastHit2D> innerCast;
    // Never accepts, so the outer cast runs over all its hits while other queries run inside it.
    // Each call overwrites `inner` and `innerCast`, leaving the answers of the last call.
    auto stops = [&](const Collider2D& area) {
        inner = physics.OverlapCircleAll(area.WorldCenter(), 1);
        innerCast = physics.LinecastAll({-5, -8}, {5, 8});
        return false;
    };
    std::vector<RaycastHit2D> outer = physics.LinecastUntil({-5, 8}, {5, -8}, kAllLayers, stops);
    // Must be fatal: `back()` on an empty list is undefined, and without a hit the inner queries
    // may not have run.
    ASSERT_FALSE(outer.empty());
    EXPECT_EQ(Hits(outer), Hits(physics.LinecastAll({-5, 8}, {5, -8})));
    // Pairs the last inner answer with the farthest hit, which relies on the stop test being
    // called nearest first.
    EXPECT_EQ(inner, physics.OverlapCircleAll(outer.back().collider->WorldCenter(), 1));
    EXPECT_EQ(Hits(innerCast), Hits(physics.LinecastAll({-5, -8}, {5, 8})));
}

// `min` and `max` are relative to the object's position, which the test sets to (10, 20).
struct BoundsCase {
    const char* name;
    bool circle;
    Vector3 scale;
    Vector2 offset;
    Vector2 min, max;
};

class PhysicsColliderBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(PhysicsColliderBounds, ScaleWithTheObject) {
    const BoundsCase& c = GetParam();
    World world;
    GameObject& o = world.CreateGameObject("Area");
    o.transform().setPosition({10, 20});
    o.transform().setLocalScale(c.scale);
    // Both branches are cast to the base class, as the conditional operator needs a common type
    // for two unrelated references.
    Collider2D& area = c.circle ? static_cast<Collider2D&>(o.AddComponent<CircleCollider2D>())
                                : static_cast<Collider2D&>(o.AddComponent<BoxCollider2D>());
    area.setOffset(c.offset);
    Bounds2 b = area.bounds();
    EXPECT_NEAR(b.min.x, 10 + c.min.x, 2e-3f);
    EXPECT_NEAR(b.min.y, 20 + c.min.y, 2e-3f);
    EXPECT_NEAR(b.max.x, 10 + c.max.x, 2e-3f);
    EXPECT_NEAR(b.max.y, 20 + c.max.y, 2e-3f);
    EXPECT_NEAR(area.WorldCenter().x, 10 + (c.min.x + c.max.x) / 2, 2e-3f);
    // Queries agree with the bounds: the centre is inside, a point past the right edge is not.
    Vector2 center = area.WorldCenter();
    EXPECT_EQ(world.physics().OverlapCircle(center, 0), &area);
    // The step of 0.02 is ten times the tolerance above, and at the centre's height the right edge
    // is the farthest point of a circle too.
    EXPECT_EQ(world.physics().OverlapCircle({10 + c.max.x + 0.02f, center.y}, 0), nullptr);
}

// Offsets scale with the object: mirrored by -2, an offset of 1 puts the centre at -2, and the
// half width 0.5 * 2 = 1 gives -3 to -1. A circle takes the larger absolute scale, so 1 and -3
// turn radius 0.5 into 1.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsColliderBounds,
    ::testing::Values(BoundsCase{"BoxUnscaled", false, {1, 1, 1}, {0, 0}, {-0.5f, -0.5f}, {0.5f, 0.5f}},
                      BoundsCase{"BoxStretched", false, {3, 2, 1}, {0, 0}, {-1.5f, -1}, {1.5f, 1}},
                      BoundsCase{"BoxMirroredWithOffset", false, {-2, 1, 1}, {1, 0}, {-3, -0.5f}, {-1, 0.5f}},
                      BoundsCase{
                          "CircleTakesLargerScale", true, {1, -3, 1}, {0, 0}, {-1.5f, -1.5f}, {1.5f, 1.5f}},
                      BoundsCase{"CircleOffsetScaled", true, {2, 2, 1}, {0, 1}, {-1, 1}, {1, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace engine
