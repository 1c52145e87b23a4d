/*
 * Builds the title scene: sound, music and event objects, a camera, and one canvas that holds the
 * title screen, the loading screen, the quit question and the game's windows. The screens are
 * created as hidden children and handed to MenuManager and SplashScreen by pointer, so those two
 * components work on the same objects. The play button ties them together: a press goes to
 * SplashScreen and then starts the title's animation.
 */
#include "app/FrontDoorScene.h"

#include "app/GameWindows.h"
#include "app/GameWindowsKit.h"
#include "app/SceneParts.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/UiImage.h"
#include "platform/UiRectTransform.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "progress/InitScript.h"
#include "ui/AnimationManager.h"
#include "ui/MenuManager.h"
#include "ui/Quitting.h"
#include "ui/SplashScreen.h"

using namespace windowkit;

namespace {

// The game's name is its own, the same in every language.
constexpr const char* kTitle = "bubblecub";

void Bubbles(GameObject& screen) {
    struct Decoration {
        const char* sprite;
        Vector2 at;
        float size;
    };
    const Decoration bubbles[] = {{"ball_red", {-170, 300}, 90},   {"ball_blue", {-60, 340}, 70},
                                  {"ball_yellow", {70, 320}, 84},  {"ball_green", {180, 290}, 74},
                                  {"cub_blue", {-150, -170}, 96},  {"ball_violet", {165, -150}, 80},
                                  {"ball_orange", {120, -240}, 60}};
    // The sprite's name doubles as the name of the object, so each decoration can be told apart in
    // the scene.
    for (const Decoration& b : bubbles)
        Picture(screen, b.sprite, b.sprite, b.at, {b.size, b.size});
}

// The title screen "PlayMain": the name, the cub and the play button.
void BuildTitle(GameObject& screen, SplashScreen& splash) {
    Rect(screen).Stretch();
    // The zero size does not matter, because the background is stretched over its parent right
    // after.
    GameObject& background = Element(screen, "Background", {0, 0}, {0, 0});
    Rect(background).Stretch();
    background.AddComponent<engine::UiImage>().sprite =
        screen.world().assets().LoadSprite("Sprites/background_1");
    Bubbles(screen);
    Label(screen, "Title", kTitle, 92, {0, 170}, {500, 130}, kGold);
    Picture(screen, "Cub", "cub_figure", {0, -10}, {210, 210});
    AnimationManager& manager = Manage(screen);
    // Keeps the animation from starting as soon as the title is shown; the play button below
    // starts it.
    manager.PlayOnEnable = false;
    // The callback outlives this function, so it holds Refs and tests each one before use. If
    // either object is gone by the time of the press, its step is skipped.
    TextButton(
        screen, "Play", "button_green", "TID_PLAY", "", {0, -330},
        [splash = engine::Ref<SplashScreen>(splash), manager = engine::Ref<AnimationManager>(manager)] {
            if (splash) splash->ButtonPlay();
            if (manager) manager->Play();
        },
        {320, 110});
}

} // namespace

void BuildFrontDoorScene(engine::World& world) {
    AddSoundPlayer(world);
    AddMusic(world);
    AddGameEvent(world);
    AddMainButtonKey(world);
    engine::GameObject& camera = world.CreateGameObject("Main Camera");
    camera.setTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<InitScript>();
    AddConfigured<MenuManager>(world, "CanvasMenu", [&world](MenuManager& menus) {
        GameObject& menu = menus.gameObject();
        GiveCanvas(menu, kWindowCanvasOrder);
        GameObject& title = HiddenChild(world, menu, "PlayMain");
        // Set before SplashScreen is filled in below, which copies this pointer so that both
        // components share one loading screen.
        menus.Loading = &HiddenChild(world, menu, "Loading");
        menus.BeAwareOfQuitting = &HiddenChild(world, menu, "BeAwareOfQuitting");
        // The component sits on the canvas object, not on the title it controls, and has to exist
        // before BuildTitle, whose play button keeps a Ref to it.
        auto& splash = menu.AddComponent<SplashScreen>();
        splash.splashScreen = &title;
        splash.loadingScreen = menus.Loading;
        BuildTitle(title, splash);
        BuildWindowsOf(menu);
    });
    // Stands on an object of its own outside CanvasMenu, so switching the menu's children on or
    // off does not touch it.
    world.CreateGameObject("Quitting").AddComponent<Quitting>();
}
