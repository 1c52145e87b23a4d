#include "app/MapScene.h"

#include "app/BoostWindows.h"
#include "app/MapContent.h"
#include "app/MapWindows.h"
#include "app/SceneParts.h"
#include "platform/Camera.h"
#include "progress/InitScript.h"

namespace {

// The map is 5.4 units wide; the camera starts low on it, where the first levels are.
constexpr float kMapWidth = 5.4f;
constexpr float kCameraStartY = 4.8f;

engine::GameObject& BuildCamera(engine::World& world) {
    engine::GameObject& camera = world.CreateGameObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0, kCameraStartY, -10});
    auto& view = camera.AddComponent<engine::Camera>();
    // The map's width fills the screen.
    const engine::Screen& screen = world.screen();
    if (screen.width() > 0)
        view.orthographicSize =
            kMapWidth / 2 * static_cast<float>(screen.height()) / static_cast<float>(screen.width());
    return camera;
}

} // namespace

void BuildMapScene(engine::World& world) {
    AddSoundPlayer(world);
    AddMusic(world);
    AddGameEvent(world);
    engine::GameObject& camera = BuildCamera(world);
    camera.AddComponent<InitScript>();
    BuildMapContent(world, camera);
    BuildMapGemBalance(world);
    // Last: the window manager takes the map camera when it wakes.
    BuildMapWindows(world);
}
