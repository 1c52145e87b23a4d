#include "app/MapScene.h"

#include <array>
#include <string>
#include <vector>

#include "app/BoostWindows.h"
#include "app/MapContent.h"
#include "app/SceneParts.h"
#include "platform/Camera.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRectTransform.h"
#include "platform/UiText.h"
#include "progress/InitScript.h"
#include "text/LangLabel.h"
#include "ui/AnimationManager.h"
#include "ui/MenuManager.h"
#include "ui/MenuPlay.h"
#include "ui/SoundBase.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// The map is 5.4 units wide; the camera starts low on it, where the first levels are.
constexpr float kMapWidth = 5.4f;
constexpr float kCameraStartY = 4.8f;

// ----- the level-start window --------------------------------------------------------------

engine::UiImage& Image(engine::World& world, engine::GameObject& parent, const std::string& name,
                       const std::string& sprite, Vector2 position, Vector2 size) {
    engine::GameObject& object = world.CreateGameObject(name, &parent.transform());
    auto& image = object.AddComponent<engine::UiImage>();
    if (!sprite.empty()) image.sprite = world.assets().LoadSprite("Sprites/" + sprite);
    image.rectTransform().setSizeDelta(size);
    image.rectTransform().setAnchoredPosition(position);
    return image;
}

engine::GameObject& Box(engine::World& world, engine::GameObject& parent, const std::string& name,
                        Vector2 position, Vector2 size) {
    engine::GameObject& object = world.CreateGameObject(name, &parent.transform());
    auto& rect = object.AddComponent<engine::UiRectTransform>();
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
    return object;
}

engine::UiText& Label(engine::World& world, engine::GameObject& parent, const std::string& textId, int size) {
    engine::GameObject& object = world.CreateGameObject("Text", &parent.transform());
    auto& text = object.AddComponent<engine::UiText>();
    text.rectTransform().Stretch();
    text.fontSize = size;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    text.raycastTarget = false;
    if (!textId.empty()) object.AddComponent<QuillonGames::LangLabel>().stringID = textId;
    return text;
}

void PlayClick() {
    if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(sound->click);
}

void BuildMenuPlay(engine::World& world, engine::GameObject& window) {
    // A dim veil over the map; it also keeps taps from reaching the markers below.
    auto& veil = Image(world, window, "Veil", "", {}, {});
    veil.rectTransform().Stretch();
    veil.color = {0, 0, 0, 0.55f};
    engine::GameObject& panel = Image(world, window, "Panel", "panel", {0, 0}, {440, 550}).gameObject();
    auto& header = Image(world, panel, "Header", "panel_header", {0, 255}, {440, 104});
    auto& title = Label(world, header.gameObject(), "", 44);

    auto& caption = Label(world, Box(world, panel, "Caption", {0, 160}, {400, 44}), "TID_STARS", 32);
    caption.color = engine::Color::FromBytes(120, 70, 30);

    auto& menu = window.AddComponent<MenuPlay>();
    menu.title = &title;
    const std::array<Vector2, 3> places = {{{-120, 40}, {0, 62}, {120, 40}}};
    for (int i = 0; i < 3; ++i) {
        auto& slot = Image(world, panel, "Slot" + std::to_string(i + 1), "star_empty",
                           places[static_cast<size_t>(i)], {104, 104});
        menu.stars[static_cast<size_t>(i)] =
            &Image(world, slot.gameObject(), "Star" + std::to_string(i + 1), "star", {}, {104, 104})
                 .gameObject();
    }

    auto& play = Image(world, panel, "Play", "button_green", {0, -160}, {300, 105});
    Label(world, play.gameObject(), "TID_PLAY", 46);
    play.gameObject().AddComponent<engine::UiButton>().onClick.Add([&world] {
        PlayClick();
        if (MenuManager* menus = MenuManager::Instance()) menus->ShowLoading();
        world.LoadScene("game");
    });

    auto& close = Image(world, panel, "Close", "icon_close", {190, 255}, {72, 72});
    close.gameObject().AddComponent<engine::UiButton>().onClick.Add(
        [manager = engine::Ref<AnimationManager>(window.GetComponent<AnimationManager>())] {
            if (manager) manager->CloseMenu();
        });
}

void BuildLoading(engine::World& world, engine::GameObject& loading) {
    auto& veil = Image(world, loading, "Veil", "", {}, {});
    veil.rectTransform().Stretch();
    veil.color = {0.05f, 0.1f, 0.2f, 0.9f};
    Label(world, loading, "TID_LOADING", 48);
}

void BuildWindows(engine::World& world) {
    engine::GameObject& menu = world.CreateGameObject("CanvasMenu");
    menu.SetActive(false);
    auto& canvas = menu.AddComponent<engine::UiCanvas>();
    canvas.sortingOrder = 10;
    engine::GameObject& play = HiddenChild(world, menu, "MenuPlay");
    play.AddComponent<engine::UiRectTransform>().Stretch();
    // Blocks the map while the window is up, and lets it go when the window closes.
    play.AddComponent<AnimationManager>();
    BuildMenuPlay(world, play);
    AddLevelStartBoosts(play);
    engine::GameObject& congratulation = HiddenChild(world, menu, "Congratulation");
    engine::GameObject& loading = HiddenChild(world, menu, "Loading");
    loading.AddComponent<engine::UiRectTransform>().Stretch();
    BuildLoading(world, loading);
    auto& manager = menu.AddComponent<MenuManager>();
    manager.MenuPlay = &play;
    manager.CongratulationsMenu = &congratulation;
    manager.Loading = &loading;
    AddBoostWindows(manager);
    menu.SetActive(true);
}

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
    BuildWindows(world);
    engine::GameObject& camera = BuildCamera(world);
    camera.AddComponent<InitScript>();
    BuildMapContent(world, camera);
    BuildMapGemBalance(world);
}
