#include "app/MapScene.h"

#include "app/BoostWindows.h"
#include "app/MapContent.h"
#include "app/MapWindows.h"
#include "app/SceneParts.h"
#include "platform/Camera.h"
#include "progress/InitScript.h"
#include "shooting/CameraSize.h"

namespace {

// The map is 5.4 units wide; the camera starts low on it, where the first levels are.
constexpr float kMapWidth = 5.4f;
constexpr float kCameraStartY = 4.8f;

engine::GameObject& BuildCamera(engine::World& world) {
    engine::GameObject& camera = world.CreateGameObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0, kCameraStartY, -10});
    camera.AddComponent<engine::Camera>();
    // The map's width fills the screen; set up before it wakes.
    camera.SetActive(false);
    camera.AddComponent<CameraSize>().mapWidth = kMapWidth;
    camera.SetActive(true);
    return camera;
}

} // namespace

void BuildMapScene(engine::World& world) {
    AddSoundPlayer(world);
    AddMusic(world);
    AddGameEvent(world);
    AddMainButtonKey(world);
    engine::GameObject& camera = BuildCamera(world);
    camera.AddComponent<InitScript>();
    BuildMapContent(world, camera);
    BuildMapGemBalance(world);
    // Last: the window manager takes the map camera when it wakes.
    BuildMapWindows(world);
}
