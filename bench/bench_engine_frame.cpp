// One frame of a busy level: 1,000 behaviours, a board of 800 static cells (half switched off),
// 10 balls bouncing in a box, three circle queries and a line query per frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/Behaviour.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/World.h"

namespace {
using namespace engine;

// The board is 20 columns by 40 rows at a pitch of 0.5, so 10 units wide and 20 high. Its origin
// at x = 20 keeps it clear of the ball box, whose outer faces lie at ±6, so the balls never meet
// the cells.
constexpr int kWorkers = 1000;
constexpr int kColumns = 20;
constexpr int kRows = 40;
constexpr int kBalls = 10;
constexpr float kCell = 0.5f;
constexpr Vector2 kBoardOrigin{20, 0};

class Worker : public Behaviour {
public:
    void Update() override {
        // The decay keeps the sum bounded however long the benchmark runs: with a steady term a
        // added per frame it settles near 100 × a.
        sum_ = sum_ * 0.99f + transform().localPosition().x * world().time().deltaTime();
    }

private:
    float sum_ = 0;
};

// Adds the query load: each update asks physics for three circles and one line over the board, at
// places that move from frame to frame so the same cells are not asked about every time.
class Prober : public Behaviour {
public:
    void Update() override {
        Physics2D& physics = world().physics();
        // Runs from 0 to 96/97 and starts again every 97 frames, so it never reaches 1.
        float t = static_cast<float>(world().time().frameCount() % 97) / 97.0f;
        Vector2 board = board_->position().xy();
        Vector2 span{kColumns * kCell, kRows * kCell};
        for (int i = 0; i < 3; ++i) {
            // The circles sit at 0.2, 0.5 and 0.8 of the board's height, and fmod wraps their x
            // back onto the board. With t = 0.5 the fractions across are 0.5, 0.8 and 0.1, which
            // is 5, 8 and 1 units from the board's origin.
            Vector2 at = board + Vector2{span.x * std::fmod(t + 0.3f * i, 1.0f), span.y * (0.2f + 0.3f * i)};
            found_ += physics.OverlapCircleAll(at, 0.6f).size();
        }
        // The line starts at the board's origin and ends at its full height, upright at t = 0 and
        // close to the diagonal as t nears 1.
        found_ += physics.LinecastAll(board, board + Vector2{span.x * t, span.y}).size();
        // Nothing else reads the total, so this keeps the compiler from dropping the work that
        // produces it.
        benchmark::DoNotOptimize(found_);
    }
    // Must be set before the first frame, as Update follows it without a null check; BuildLevel
    // does so right after adding the component.
    Transform* board_ = nullptr;

private:
    std::size_t found_ = 0;
};

/// Counts the ball's hits, to show the contacts are really delivered.
class Bouncer : public Behaviour {
public:
    void OnCollisionEnter2D(const Collision2D&) override { ++hits; }
    // Shared by all balls of all worlds and never reset, so a reader has to take the difference
    // between two moments.
    static inline long hits = 0;
};

/// Slides the board up and down a little every frame (a scrolling level).
class Scroller : public Behaviour {
public:
    void Update() override {
        float t = world().time().time();
        // Computed from the fixed origin and not from the current position, so the board swings by
        // at most 0.5, one cell, and cannot drift.
        transform().setPosition(Vector3{kBoardOrigin.x, kBoardOrigin.y + 0.5f * std::sin(t), 0});
    }
};

// Walls and balls alike have no friction and full bounciness, so that bounces do not slow the
// balls and the contact load does not die away during a long run.
void AddWall(World& world, Vector2 position, Vector2 size) {
    GameObject& wall = world.CreateGameObject("Wall");
    wall.transform().setPosition(position);
    auto& box = wall.AddComponent<BoxCollider2D>();
    box.setSize(size);
    box.setFriction(0);
    box.setBounciness(1);
}

// Builds the whole scene and runs ten frames of it, so callers get a world whose start-up work is
// outside their timed loops. The scrolling flag only adds a Scroller to the board.
std::unique_ptr<World> BuildLevel(bool scrolling) {
    auto world = std::make_unique<World>();
    for (int i = 0; i < kWorkers; ++i) {
        GameObject& o = world->CreateGameObject("Worker");
        o.transform().setLocalPosition({static_cast<float>(i % 37), 0, 0});
        o.AddComponent<Worker>();
    }

    GameObject& board = world->CreateGameObject("Board");
    board.transform().setPosition(kBoardOrigin);
    if (scrolling) board.AddComponent<Scroller>();
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            // Cells are children of the board, so moving that one transform moves all 800
            // colliders.
            GameObject& cell = world->CreateGameObject("Cell", &board.transform());
            cell.transform().setLocalPosition({column * kCell, row * kCell, 0});
            auto& box = cell.AddComponent<BoxCollider2D>();
            box.setSize({kCell * 0.9f, kCell * 0.9f});
            // A checkerboard: the cell at row 0, column 0 is on and its neighbours are off, which
            // leaves 400 colliders enabled.
            box.setEnabled((row + column) % 2 == 0);
        }

    // A 10 × 10 box of walls with balls bouncing inside.
    AddWall(*world, {0, -5.5f}, {12, 1});
    // Each wall is 12 long, so its ends reach the outer faces of its neighbours at ±6 and the
    // corners have no gap.
    AddWall(*world, {0, 5.5f}, {12, 1});
    AddWall(*world, {-5.5f, 0}, {1, 12});
    AddWall(*world, {5.5f, 0}, {1, 12});
    for (int i = 0; i < kBalls; ++i) {
        GameObject& ball = world->CreateGameObject("Ball");
        // Balls start 0.8 apart in x, more than their diameter of 0.6, so no two overlap at first.
        // Ball 7 starts at (1.6, -0.1).
        ball.transform().setPosition({-4.0f + 0.8f * i, 0.7f * (i % 5) - 1.5f});
        auto& circle = ball.AddComponent<CircleCollider2D>();
        circle.setRadius(0.3f);
        circle.setFriction(0);
        circle.setBounciness(1);
        auto& body = ball.AddComponent<Rigidbody2D>();
        body.setGravityScale(0);
        // A unit direction times 6: the balls all start at the same speed, with headings 1.3
        // radians apart.
        body.setVelocity(Vector2{std::cos(1.3f * i), std::sin(1.3f * i)} * 6.0f);
        ball.AddComponent<Bouncer>();
    }

    GameObject& probe = world->CreateGameObject("Probe");
    probe.AddComponent<Prober>().board_ = &board.transform();
    world->RunFrames(10); // starts done, contacts settled
    return world;
}

void BM_EngineFrame(benchmark::State& state) {
    auto world = BuildLevel(false);
    // The ten frames in BuildLevel, and earlier calls of this benchmark, may already have counted
    // hits.
    long before = Bouncer::hits;
    for (auto _ : state)
        world->Frame();
    state.counters["hits/frame"] =
        benchmark::Counter(static_cast<double>(Bouncer::hits - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameScrollingBoard(benchmark::State& state) {
    auto world = BuildLevel(true);
    for (auto _ : state)
        world->Frame();
}
BENCHMARK(BM_EngineFrameScrollingBoard)->Unit(benchmark::kMicrosecond);

// Calls Simulate directly, so the rest of World::Frame stays out of the timing.
void BM_PhysicsStep(benchmark::State& state) {
    auto world = BuildLevel(false);
    for (auto _ : state)
        world->physics().Simulate(world->time().fixedDeltaTime());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepScrollingBoard(benchmark::State& state) {
    auto world = BuildLevel(true);
    Transform& board = world->Find("Board")->transform();
    float t = 0;
    for (auto _ : state) {
        t += 0.02f;
        // World::Frame is not called in this loop, so the board is moved by hand along the
        // Scroller's path, with t advancing 0.02 per step.
        board.setPosition(Vector3{kBoardOrigin.x, kBoardOrigin.y + 0.5f * std::sin(t), 0});
        world->physics().Simulate(world->time().fixedDeltaTime());
    }
}
BENCHMARK(BM_PhysicsStepScrollingBoard)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
