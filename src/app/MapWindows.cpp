/*
 * Gives the map scene its menu manager with hidden child windows, a settings button on a canvas of
 * its own, and the quit handler. Order matters inside the setup callback: the windows are created
 * and stored in the manager's fields, BuildWindowsOf then works on the menu with those children in
 * place, and the settings button comes after them because it copies the settings window from the
 * manager.
 */
#include "app/MapWindows.h"

#include "app/GameWindows.h"
#include "app/GameWindowsKit.h"
#include "app/SceneParts.h"
#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiRectTransform.h"
#include "platform/World.h"
#include "ui/AnimationManager.h"
#include "ui/MenuManager.h"
#include "ui/Quitting.h"

using namespace windowkit;

namespace {

constexpr int kMapButtonsCanvasOrder = 20;

// The settings button in the map's upper right corner.
void SettingsButton(engine::World& world, const MenuManager& menus) {
    GameObject& canvas = world.CreateGameObject("MapButtons");
    GiveCanvas(canvas, kMapButtonsCanvasOrder);
    GameObject& button = RoundButton(canvas, "Settings", "icon_settings", {0, 0}, 80, {});
    engine::UiRectTransform& rect = Rect(button);
    // Anchored to the corner, so the negative offsets below lead inwards on a screen of any size.
    rect.setAnchors({1, 1}, {1, 1});
    rect.setAnchoredPosition({-50, -52});
    Manage(button).PlayOnEnable = false;
    // The click runs much later, so both captures are checked before use.
    button.GetComponent<engine::UiButton>()->onClick.Add(
        [ref = engine::Ref<GameObject>(&button), settings = menus.MenuSettings] {
            if (ref && settings) Manage(*ref).ShowSettings(*settings);
        });
}

} // namespace

void BuildMapWindows(engine::World& world) {
    AddConfigured<MenuManager>(world, "CanvasMenu", [&world](MenuManager& menus) {
        GameObject& menu = menus.gameObject();
        GiveCanvas(menu, kWindowCanvasOrder);
        auto window = [&](const char* name) { return MenuManager::Window(&HiddenChild(world, menu, name)); };
        menus.MenuPlay = window("MenuPlay");
        menus.MenuBoostShop = window("BoostShop");
        menus.MenuPurchased = window("Purchased");
        menus.NotEnoughCoins = window("Not enough coins");
        menus.MenuSettings = window("MenuSettings");
        // These two have no field in the manager; here they are known only by name.
        window("Credits");
        window("BeAwareOfReseting");
        menus.BeAwareOfQuitting = window("BeAwareOfQuitting");
        menus.CongratulationsMenu = window("Congratulation");
        menus.Loading = window("Loading");
        BuildWindowsOf(menu);
        SettingsButton(world, menus);
    });
    world.CreateGameObject("Quitting").AddComponent<Quitting>();
}
