/*
 * Copies the component's drawing order to the object's particle system once at start, and does
 * nothing when there is none.
 */
#include "shooting/ParticleSorting.h"

#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"

void ParticleSorting::Start() {
    auto* particles = GetComponent<engine::ParticleSystem>();
    if (!particles) return;
    particles->sortingLayerName = "New Layer 1";
    particles->sortingOrder = sortingOrder;
}
