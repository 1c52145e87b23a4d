#include "app/MapScene.h"

#include "app/SceneParts.h"
#include "platform/Camera.h"
#include "progress/InitScript.h"
#include "shooting/CameraSize.h"
#include "ui/MenuManager.h"

void BuildMapScene(engine::World& world) {
    AddSoundPlayer(world);
    AddMusic(world);
    AddGameEvent(world);

    engine::GameObject& menu = world.CreateGameObject("CanvasMenu");
    engine::GameObject& play = HiddenChild(world, menu, "MenuPlay");
    engine::GameObject& congratulation = HiddenChild(world, menu, "Congratulation");
    engine::GameObject& loading = HiddenChild(world, menu, "Loading");
    menu.SetActive(false);
    auto& manager = menu.AddComponent<MenuManager>();
    manager.MenuPlay = &play;
    manager.CongratulationsMenu = &congratulation;
    manager.Loading = &loading;
    menu.SetActive(true);

    engine::GameObject& camera = world.CreateGameObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<CameraSize>();
    camera.AddComponent<InitScript>();
}
