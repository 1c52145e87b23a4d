#include "shooting/OnDestroyEvent.h"

#include "platform/World.h"

void OnDestroyEvent::OnDisable() {
    if (isQuitting) return;
    engine::Vector3 position = transform().position();
    float rotation = transform().rotation();
    for (const auto& name : instantiatePrefabs)
        world().Instantiate(name, position, rotation);
}
