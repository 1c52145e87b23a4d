// The map's path, the character's walk along it and the map camera.

#include <gtest/gtest.h>

#include <vector>

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "progress/MapCamera.h"
#include "progress/Path.h"
#include "progress/SplineCurve.h"
#include "progress/WaypointsMover.h"

using namespace engine;

namespace {

// The world is declared first because the path's initializer creates its object in it. A test
// calls MakePoints once, before it uses points or mover.
struct PathFixture : ::testing::Test {
    World world;
    Path& path = world.CreateGameObject("Path").AddComponent<Path>();
    std::vector<GameObject*> points;
    WaypointsMover* mover = nullptr;

    void MakePoints(const std::vector<Vector2>& positions) {
        for (size_t i = 0; i < positions.size(); ++i) {
            auto& p = world.CreateGameObject("wp" + std::to_string(i));
            p.transform().setPosition(Vector3(positions[i]));
            path.Waypoints.emplace_back(p);
            points.push_back(&p);
        }
        // The mover gets its path here but is not placed on it, so a test that needs a starting
        // position sets it or lets Move and Step do so.
        mover = &world.CreateGameObject("character").AddComponent<WaypointsMover>();
        mover->Path = Ref<Path>(path);
    }
};

} // namespace

// Index 2 is the last point, so its length is the closing side from (3, 4) back to (0, 0), which
// is 5. The total is then 3 + 4 + 5 = 12.
TEST_F(PathFixture, LengthsIncludeTheWayBackToTheFirstPoint) {
    MakePoints({{0, 0}, {3, 0}, {3, 4}});
    EXPECT_FLOAT_EQ(path.GetLength(0), 3);
    EXPECT_FLOAT_EQ(path.GetLength(2), 5);
    EXPECT_FLOAT_EQ(path.GetLength(), 12);
}

// Forward from i the four indexes are i - 1, i, i + 1 and i + 2, and backward they run the other
// way. From 0 forward, -1 becomes 0; from 3 backward, 4 becomes 3; from 2 forward, the last 4
// becomes 3.
TEST_F(PathFixture, SplineIndexesClampAllButTheBase) {
    MakePoints({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    EXPECT_EQ(path.GetSplinePointIndexes(0, true), (std::array<int, 4>{0, 0, 1, 2}));
    EXPECT_EQ(path.GetSplinePointIndexes(3, false), (std::array<int, 4>{3, 3, 2, 1}));
    EXPECT_EQ(path.GetSplinePointIndexes(2, true), (std::array<int, 4>{1, 2, 3, 3}));
}

// The two outer points only shape the curve, and it passes through the middle two. The end is
// compared with a small tolerance because of float rounding.
TEST(SplineCurveTest, RunsFromTheSecondToTheThirdPoint) {
    SplineCurve curve;
    curve.ApplyPoints({0, 0}, {1, 1}, {2, 3}, {3, 3});
    EXPECT_EQ(curve.GetPoint(0), (Vector2{1, 1}));
    Vector2 end = curve.GetPoint(1);
    EXPECT_NEAR(end.x, 2, 1e-5);
    EXPECT_NEAR(end.y, 3, 1e-5);
}

TEST_F(PathFixture, AWalkToTheSameWaypointArrivesAtOnceWithoutMoving) {
    MakePoints({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    mover->transform().setPosition({3, 0, 0});
    int arrivals = 0;
    // The callback has to run inside Move itself, since no Step follows that could call it.
    mover->Move(*points[3], *points[3], [&] { ++arrivals; });
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(mover->IsRunning());
    EXPECT_EQ(mover->transform().position(), (Vector3{3, 0, 0}));
}

TEST_F(PathFixture, ABackwardWalkVisitsEveryWaypointBetweenAndCallsBackOnArrival) {
    MakePoints({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
    mover->Speed = 1;
    std::vector<float> visited;
    bool arrived = false;
    mover->Move(*points[5], *points[2], [&] { arrived = true; });
    while (mover->IsRunning() && visited.size() < 100) {
        // At speed 1 a step covers 0.25 units. Quarters are exact in a float, so the visited list
        // can be searched for exactly 4 and 3.
        mover->Step(0.25f);
        visited.push_back(mover->transform().position().x);
    }
    EXPECT_TRUE(arrived);
    EXPECT_FLOAT_EQ(visited.back(), 2);
    EXPECT_NE(std::find(visited.begin(), visited.end(), 4.0f), visited.end());
    EXPECT_NE(std::find(visited.begin(), visited.end(), 3.0f), visited.end());
    int again = 0;
    mover->Move(*points[2], *points[0], [&] { ++again; });
    mover->Move(*points[2], *points[5], [&] { again += 10; }); // ignored: a walk runs
    while (mover->IsRunning())
        mover->Step(0.5f);
    // A second Move during a walk is dropped along with its callback. Had it been taken up, again
    // would have grown by 10.
    EXPECT_EQ(again, 1);
}

TEST_F(PathFixture, ALinearSegmentOfLengthThreeAtSpeedTwoTakesTwoOneSecondSteps) {
    MakePoints({{0, 0}, {3, 0}});
    mover->Speed = 2;
    bool arrived = false;
    mover->Move(*points[0], *points[1], [&] { arrived = true; });
    mover->Step(1.0f);
    EXPECT_FLOAT_EQ(mover->transform().position().x, 2);
    EXPECT_FALSE(arrived);
    // One unit is left but this step could cover two. The walk must stop at the waypoint without
    // passing it, and report the arrival in the same step.
    mover->Step(1.0f);
    EXPECT_FLOAT_EQ(mover->transform().position().x, 3);
    EXPECT_TRUE(arrived);
}

TEST_F(PathFixture, ACurvedWalkFollowsTheCurveAndEndsOnTheMarker) {
    MakePoints({{0, 0}, {2, 1}, {4, 0}, {6, 1}});
    path.IsCurved = true;
    mover->Speed = 4;
    bool arrived = false;
    mover->Move(*points[0], *points[3], [&] { arrived = true; });
    float maxY = 0;
    // A step covers 4 * 0.02 = 0.08 units, so 200 steps allow 16 units. The straight lines between
    // the points add up to about 6.7, which leaves plenty for the curve.
    for (int i = 0; i < 200 && mover->IsRunning(); ++i) {
        mover->Step(0.02f);
        maxY = std::max(maxY, mover->transform().position().y);
    }
    EXPECT_TRUE(arrived);
    EXPECT_GT(maxY, 0.5f);
    EXPECT_EQ(mover->transform().position(), (Vector3{6, 1, 0}));
}

namespace {

struct CameraFixture : ::testing::Test {
    World world; // 540 × 960 screen
    GameObject& cameraObject = world.CreateGameObject("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    MapCamera* map = nullptr;

    void SetUp() override {
        // The size is half the view's height. With a 540 to 960 screen the half width is 5 *
        // 0.5625 = 2.8125, the number used in the bounds test.
        camera.orthographicSize = 5; // view 5.625 × 10
        map = &cameraObject.AddComponent<MapCamera>();
        map->Bounds = {{-10, -20}, {10, 20}};
    }
};

} // namespace

TEST_F(CameraFixture, BoundsKeepTheViewInsideAndTheMaxSideWinsWhenTooNarrow) {
    EXPECT_EQ(map->ApplyBounds({0, 0}), (Vector2{0, 0}));
    Vector2 clamped = map->ApplyBounds({100, -100});
    EXPECT_FLOAT_EQ(clamped.x, 10 - 2.8125f);
    EXPECT_FLOAT_EQ(clamped.y, -15);
    map->Bounds = {{-1, -20}, {1, 20}};
    for (float x : {-50.0f, 0.0f, 50.0f})
        EXPECT_FLOAT_EQ(map->ApplyBounds({x, 0}).x, 1 - 2.8125f);
}

TEST_F(CameraFixture, DragFollowsTheFingerAndTheFlingDecays) {
    world.input().TouchDown(0, {270, 480});
    world.Frame();
    world.input().TouchMove(0, {270, 384}); // finger 96 px down: the map follows, the camera goes up 1 unit
    world.Frame();
    EXPECT_NEAR(cameraObject.transform().position().y, 1, 1e-4);
    // deltaV is kept in screen pixels and points against the finger, which is why a move down
    // gives a positive 96.
    EXPECT_NEAR(map->deltaV.y, 96, 1e-4);
    world.input().TouchUp(0, {270, 384});
    world.Frame();
    // The start is read after the release frame, so both steps compared below come from the fling
    // alone.
    float before = cameraObject.transform().position().y;
    world.Frame();
    float step1 = cameraObject.transform().position().y - before;
    world.Frame();
    float step2 = cameraObject.transform().position().y - before - step1;
    EXPECT_GT(step1, 0);
    EXPECT_LT(step2, step1) << "each frame keeps 1 - 10 * dt of the speed";
    EXPECT_NEAR(step2 / step1, 1 - 10.0f / 60.0f, 1e-3);
}

// The pointer counts as over a control everywhere, so the drag leaves the camera at 0. Its
// movement is still remembered, and the release turns it into a fling.
TEST_F(CameraFixture, ADragOverAControlDoesNotScrollButTheFlingUsesItsSteps) {
    world.input().SetPointerOverUIProvider([](Vector2) { return true; });
    world.input().TouchDown(0, {270, 480});
    world.Frame();
    world.input().TouchMove(0, {270, 384});
    world.Frame();
    EXPECT_FLOAT_EQ(cameraObject.transform().position().y, 0);
    world.input().TouchUp(0, {270, 384});
    world.RunFrames(3);
    EXPECT_GT(cameraObject.transform().position().y, 0);
}

TEST_F(CameraFixture, BlockedCameraIgnoresInput) {
    map->blockMoving = true;
    world.input().MouseDown({270, 480});
    world.Frame();
    // Without the block this move of 380 pixels would shift the view by almost 4 units.
    world.input().MouseMove({270, 100});
    world.Frame();
    EXPECT_FLOAT_EQ(cameraObject.transform().position().y, 0);
}
