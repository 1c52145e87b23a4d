#include "shooting/OnDestroyEvent.h"

#include "platform/World.h"

void OnDestroyEvent::OnDisable() {
    // Neither at quitting nor while the scene goes: the copies would outlive their scene.
    if (isQuitting || world().TearingDown()) return;
    engine::Vector3 position = transform().position();
    float rotation = transform().rotation();
    for (const auto& name : instantiatePrefabs)
        world().Instantiate(name, position, rotation);
}
