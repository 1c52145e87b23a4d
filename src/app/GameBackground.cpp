#include "app/GameBackground.h"

#include "app/SceneParts.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "shooting/Background.h"

void AddGameBackground(engine::World& world) {
    AddConfigured<Background>(world, "Background", [&world](Background& background) {
        // The first picture stands until the behaviour chooses.
        SetSprite(background.gameObject(), "background_1", -100);
        for (const char* name : {"background_1", "background_2", "background_3"})
            background.pictures.push_back(world.assets().LoadSprite(std::string("Sprites/") + name));
    });
}
