/*
 * Checks that one world frame is enough for ParticleSorting to put its layer name and order on the
 * particle system beside it, with order 1 when none is set.
 */
#include <gtest/gtest.h>

#include "platform/ParticleSystem.h"
#include "platform/World.h"
#include "shooting/ParticleSorting.h"

using namespace engine;

TEST(ParticleSorting, PutsTheParticlesIntoTheEffectLayerAtItsOrder) {
    World world;
    auto& effect = world.CreateGameObject("sparks");
    auto& particles = effect.AddComponent<ParticleSystem>();
    effect.AddComponent<ParticleSorting>().sortingOrder = 4;
    auto& plain = world.CreateGameObject("plain");
    auto& byDefault = plain.AddComponent<ParticleSystem>();
    plain.AddComponent<ParticleSorting>();
    // With no ParticleSystem beside it, the component still has to get through the frame.
    world.CreateGameObject("nothing").AddComponent<ParticleSorting>();
    world.Frame();
    EXPECT_EQ(particles.sortingLayerName, "New Layer 1");
    EXPECT_EQ(particles.sortingOrder, 4);
    EXPECT_EQ(byDefault.sortingLayerName, "New Layer 1");
    EXPECT_EQ(byDefault.sortingOrder, 1);
}
