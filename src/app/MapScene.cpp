#include "app/MapScene.h"

#include <array>
#include <string>
#include <vector>

#include "app/SceneParts.h"
#include "platform/Camera.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRectTransform.h"
#include "platform/UiText.h"
#include "progress/InitScript.h"
#include "progress/LevelsMap.h"
#include "progress/MapCamera.h"
#include "progress/MapLevel.h"
#include "progress/MapLevelNumber.h"
#include "progress/MapLevelsHelper.h"
#include "progress/Path.h"
#include "progress/SplineCurve.h"
#include "progress/WaypointsMover.h"
#include "shooting/CameraSize.h"
#include "text/LangLabel.h"
#include "ui/MenuManager.h"
#include "ui/MenuPlay.h"
#include "ui/SoundBase.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// The background picture is 540 × 1920 pixels at 100 pixels per unit; its bottom edge is y = 0.
constexpr float kMapWidth = 5.4f;
constexpr float kMapHeight = 19.2f;
constexpr float kPathDotSpacing = 0.32f;

// Marker centres from the bottom of the map to the top, on the meadow on either side of the
// river and crossing it now and then.
constexpr std::array<Vector2, 10> kMarkerPlaces = {{{1.0f, 1.6f},
                                                    {0.1f, 3.35f},
                                                    {-1.75f, 5.2f},
                                                    {-0.3f, 6.85f},
                                                    {1.8f, 8.7f},
                                                    {0.9f, 10.45f},
                                                    {-0.1f, 12.1f},
                                                    {-1.75f, 13.95f},
                                                    {0.0f, 15.6f},
                                                    {-1.2f, 17.3f}}};
constexpr int kLevelCount = static_cast<int>(kMarkerPlaces.size());

engine::GameObject& Sprite(engine::World& world, const std::string& name, const std::string& sprite,
                           engine::Transform* parent, Vector2 local, float scale, int order) {
    engine::GameObject& object = world.CreateGameObject(name, parent);
    object.transform().setLocalPosition(Vector3(local));
    object.transform().setLocalScale({scale, scale, 1});
    SetSprite(object, sprite, order);
    return object;
}

engine::GameObject& Background(engine::World& world) {
    engine::GameObject& background = world.CreateGameObject("MapBackground");
    background.transform().setPosition({0, kMapHeight / 2, 0});
    SetSprite(background, "map_background", -100);
    return background;
}

// Dots along the same curve the character walks.
void PathDots(engine::World& world, const Path& path) {
    engine::GameObject& dots = world.CreateGameObject("PathDots");
    int n = path.Count();
    for (int base = 0; base + 1 < n; ++base) {
        std::array<int, 4> at = path.GetSplinePointIndexes(base, true);
        SplineCurve curve;
        curve.ApplyPoints(path.PointAt(at[0]), path.PointAt(at[1]), path.PointAt(at[2]), path.PointAt(at[3]));
        int steps = std::max(2, static_cast<int>(path.GetLength(base) / kPathDotSpacing));
        // Leave the ends free: the markers sit there.
        for (int k = 2; k < steps - 1; ++k) {
            Vector2 point = curve.GetPoint(static_cast<float>(k) / static_cast<float>(steps));
            Sprite(world, "Dot", "map_path_dot", &dots.transform(), point, 1.0f, -50);
        }
    }
}

// The star pictures of a marker: one group per star count, each three stars in an arc.
void MarkerStars(engine::World& world, MapLevel& level) {
    engine::Transform& marker = level.transform();
    const std::array<Vector2, 3> places = {{{-0.36f, 0.5f}, {0, 0.62f}, {0.36f, 0.5f}}};
    engine::GameObject& solid = world.CreateGameObject("SolidStarsHoster", &marker);
    std::array<MapLevel::Part*, 4> groups = {&level.SolidStars0, &level.SolidStars1, &level.SolidStars2,
                                             &level.SolidStars3};
    for (int count = 0; count <= 3; ++count) {
        engine::GameObject& group =
            world.CreateGameObject("SolidStars" + std::to_string(count), &solid.transform());
        for (int i = 0; i < 3; ++i)
            Sprite(world, "Star", i < count ? "star" : "star_empty", &group.transform(),
                   places[static_cast<size_t>(i)], 0.36f, 12);
        *groups[static_cast<size_t>(count)] = &group;
    }
    engine::GameObject& separated = world.CreateGameObject("StarsHoster", &marker);
    std::array<MapLevel::Part*, 3> stars = {&level.Star1, &level.Star2, &level.Star3};
    for (int i = 0; i < 3; ++i)
        *stars[static_cast<size_t>(i)] =
            &Sprite(world, "Star" + std::to_string(i + 1), "star", &separated.transform(),
                    places[static_cast<size_t>(i)], 0.36f, 12);
    level.SolidStarsHoster = &solid;
    level.StarsHoster = &separated;
    level.UpdateStarsType(StarsType::Solid);
}

// The number on a marker, drawn by a small canvas that lives on the marker in world space.
void MarkerNumber(engine::World& world, engine::Transform& marker) {
    engine::GameObject& canvasObject = world.CreateGameObject("Canvas", &marker);
    canvasObject.transform().setLocalScale({0.01f, 0.01f, 1});
    auto& rect = canvasObject.AddComponent<engine::UiRectTransform>();
    rect.setSizeDelta({96, 96});
    canvasObject.AddComponent<engine::UiCanvas>().renderMode = engine::UiRenderMode::WorldSpace;
    engine::GameObject& labelObject = world.CreateGameObject("Number", &canvasObject.transform());
    auto& label = labelObject.AddComponent<engine::UiText>();
    label.rectTransform().Stretch();
    label.fontSize = 40;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    label.color = engine::Color::White();
    // The marker under the number takes the taps.
    label.raycastTarget = false;
    labelObject.AddComponent<MapLevelNumber>();
}

MapLevel& BuildMarker(engine::World& world, int number, Path& path) {
    engine::GameObject& marker = world.CreateGameObject("Level" + std::to_string(number));
    marker.SetActive(false);
    marker.transform().setPosition(Vector3(kMarkerPlaces[static_cast<size_t>(number - 1)]));
    SetSprite(marker, "map_marker", 10);
    auto& level = marker.AddComponent<MapLevel>();
    level.Number = number;
    level.HitHalfSize = {0.5f, 0.5f};
    engine::GameObject& lock = Sprite(world, "Lock", "map_marker_locked", &marker.transform(), {}, 1.0f, 11);
    Sprite(world, "Padlock", "lock", &lock.transform(), {0.3f, -0.3f}, 0.5f, 14);
    level.Lock = &lock;
    engine::GameObject& pivot = world.CreateGameObject("PathPivot", &marker.transform());
    level.PathPivot = &pivot;
    path.Waypoints.push_back(&pivot);
    MarkerStars(world, level);
    MarkerNumber(world, marker.transform());
    marker.SetActive(true);
    return level;
}

WaypointsMover& Character(engine::World& world, Path& path) {
    engine::GameObject& character = world.CreateGameObject("Character");
    character.SetActive(false);
    // The figure stands beside its marker, clear of the number and the stars.
    Sprite(world, "Figure", "map_character", &character.transform(), {-0.62f, 0.42f}, 0.72f, 30);
    auto& mover = character.AddComponent<WaypointsMover>();
    mover.Path = &path;
    mover.Speed = 4.0f;
    character.SetActive(true);
    return mover;
}

void BuildMap(engine::World& world, engine::GameObject& camera) {
    Background(world);
    engine::GameObject& pathObject = world.CreateGameObject("Path");
    auto& path = pathObject.AddComponent<Path>();
    path.IsCurved = true;
    for (int number = 1; number <= kLevelCount; ++number)
        BuildMarker(world, number, path);
    PathDots(world, path);
    WaypointsMover& mover = Character(world, path);

    auto& mapCamera = camera.AddComponent<MapCamera>();
    mapCamera.Bounds = {{-kMapWidth / 2, 0}, {kMapWidth / 2, kMapHeight}};

    AddConfigured<MapLevelsHelper>(world, "LevelsMap", [&mover](MapLevelsHelper& map) {
        map.WaypointsMover = &mover;
        map.TranslationType = TranslationType::Teleportation;
        map.IsConfirmationEnabled = true;
        map.IsGenerated = true;
        map.Count = kLevelCount;
    });
}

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
        [window = engine::Ref<engine::GameObject>(&window)] {
            PlayClick();
            if (window) window->SetActive(false);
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
    BuildMenuPlay(world, play);
    engine::GameObject& congratulation = HiddenChild(world, menu, "Congratulation");
    engine::GameObject& loading = HiddenChild(world, menu, "Loading");
    loading.AddComponent<engine::UiRectTransform>().Stretch();
    BuildLoading(world, loading);
    auto& manager = menu.AddComponent<MenuManager>();
    manager.MenuPlay = &play;
    manager.CongratulationsMenu = &congratulation;
    manager.Loading = &loading;
    menu.SetActive(true);
}

engine::GameObject& BuildCamera(engine::World& world) {
    engine::GameObject& camera = world.CreateGameObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0, kMapHeight / 2, -10});
    camera.AddComponent<engine::Camera>();
    // The map's width fills the screen.
    // Set up before it wakes.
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
    BuildWindows(world);
    engine::GameObject& camera = BuildCamera(world);
    camera.AddComponent<InitScript>();
    BuildMap(world, camera);
}
