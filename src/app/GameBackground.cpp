#include "app/GameBackground.h"

#include "app/SceneParts.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "shooting/Background.h"

namespace {

// The picture is made for the 9:16 view; any other view gets it scaled up until it fills it.
void CoverTheView(engine::GameObject& object) {
    auto* picture = object.GetComponent<engine::SpriteRenderer>();
    engine::Camera* camera = object.world().mainCamera();
    if (!picture || !picture->sprite || !camera) return;
    engine::Vector2 size = picture->sprite->WorldSize();
    engine::Rect view = camera->WorldRect();
    if (size.x <= 0 || size.y <= 0) return;
    float scale = std::max(view.width / size.x, view.height / size.y);
    object.transform().setLocalScale({scale, scale, 1});
    object.transform().setPosition({view.x + view.width / 2, view.y + view.height / 2, 0});
}

} // namespace

void AddGameBackground(engine::World& world) {
    AddConfigured<Background>(world, "Background", [&world](Background& background) {
        // The first picture stands until the behaviour chooses.
        SetSprite(background.gameObject(), "background_1", -100);
        CoverTheView(background.gameObject());
        for (const char* name : {"background_1", "background_2", "background_3"})
            background.pictures.push_back(world.assets().LoadSprite(std::string("Sprites/") + name));
    });
}
