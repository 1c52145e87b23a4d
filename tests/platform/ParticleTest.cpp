/*
 * Checks how particle systems emit, age, follow their curves and repeat themselves. Each test
 * builds its own world, sets the fields of one system and then advances time, either through the
 * world's frames or by handing larger steps straight to Simulate. The expected counts follow from
 * rate, bursts and lifetime, so a change to one of those fields moves the numbers asserted further
 * down.
 */
#include <gtest/gtest.h>

#include "platform/ParticleSystem.h"
#include "platform/World.h"

namespace engine {
namespace {

// With a rate of 0, the ten particles of the burst at time 0 are all that comes out unless a test
// emits more by hand. The world owns the component, so the reference must not outlive it.
ParticleSystem& Burst(World& world, float duration, float lifetime) {
    auto& ps = world.CreateGameObject("burst").AddComponent<ParticleSystem>();
    ps.looping = false;
    ps.duration = duration;
    ps.startLifetime = lifetime;
    ps.rateOverTime = 0;
    ps.bursts = {{0, 10}};
    return ps;
}

TEST(Particles, NonLoopingSystemPlaysUntilItsLastParticleDied) {
    World world;
    auto& ps = Burst(world, 0.5f, 1.0f);
    EXPECT_TRUE(ps.isPlaying());
    world.Frame();
    EXPECT_EQ(ps.particleCount(), 10);
    // Emission ends at 0.5 s; the particles born at the start live to 1.0 s.
    world.RunUntil([&] { return world.time().time() >= 0.7f; }, 100);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_TRUE(world.RunUntil([&] { return !ps.isPlaying(); }, 100));
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_NEAR(world.time().time(), 1.0f + 1 / 60.0f, 2 / 60.0f);
}

TEST(Particles, RateEmitsOverTimeAndLoopingRepeatsBursts) {
    World world;
    auto& ps = world.CreateGameObject("fountain").AddComponent<ParticleSystem>();
    ps.rateOverTime = 30;
    ps.startLifetime = 10;
    ps.duration = 1;
    ps.bursts = {{0.5f, 5}};
    ps.Stop(true);
    ps.Play();
    // Ten steps of 0.2 s make 2 s, far below the lifetime of 10 s: nothing dies, and the count
    // equals the total emitted.
    for (int i = 0; i < 10; ++i)
        ps.Simulate(0.2f);
    // 30/s for 2 s and one burst in each of the two cycles.
    EXPECT_EQ(ps.particleCount(), 60 + 10);
    EXPECT_TRUE(ps.isPlaying());
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 70);
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(Particles, GravityAndOverLifeCurves) {
    World world;
    auto& ps = Burst(world, 1, 2);
    ps.startSpeed = 0;
    ps.startSize = 2;
    ps.gravityModifier = 1;
    ps.sizeOverLifetime = [](float t) { return 1 - t; };
    ps.colorOverLifetime = [](float t) { return Color{1, 1, 1, 1 - t}; };
    ps.Simulate(0);
    ps.Emit(1);
    ps.Simulate(1);
    // At age 1 of 2 the curves receive t = 0.5, giving size 2 * 0.5 = 1 and alpha 0.5.
    const Particle& p = ps.particles().front();
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-4);
    EXPECT_LT(p.position.y, 0);
    EXPECT_NEAR(ps.CurrentSize(p), 1, 1e-5);
    EXPECT_NEAR(ps.CurrentColor(p).a, 0.5f, 1e-5);
}

TEST(Particles, SameSeedSameParticles) {
    // Speed range and circle leave room for chance, and no seed is set here, so two worlds agree
    // only if the default draws repeat.
    auto run = [] {
        World world;
        auto& ps = Burst(world, 1, 5);
        ps.startSpeed = {1, 4};
        ps.shape = ParticleShape::Circle;
        ps.radius = 0.5f;
        world.RunFrames(5);
        std::vector<float> xs;
        for (const Particle& p : ps.particles())
            xs.push_back(p.position.x);
        return xs;
    };
    auto first = run();
    EXPECT_EQ(first.size(), 10u);
    EXPECT_EQ(first, run());
}

} // namespace
} // namespace engine
