#include "app/GameScene.h"
#include "board/Layers.h"

#include <array>

#include "app/GameBackground.h"
#include "app/GameHud.h"
#include "app/GameTemplates.h"
#include "app/GameWindows.h"
#include "app/KeyboardAim.h"
#include "app/SceneParts.h"
#include "app/TimedEvent.h"
#include "app/TutorialWindows.h"
#include "board/Square.h"
#include "board/creatorBall.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/ParticleSystem.h"
#include "platform/Physics2D.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRectTransform.h"
#include "platform/UiText.h"
#include "progress/InitScript.h"
#include "rules/CharAnim.h"
#include "rules/GameEvent.h"
#include "rules/Lamp.h"
#include "rules/LightContainerLamp.h"
#include "rules/Perfect.h"
#include "rules/Pot.h"
#include "rules/PreTutorial.h"
#include "rules/PreWinBanner.h"
#include "rules/TargetIcon.h"
#include "shooting/ColourSymbol.h"
#include "shooting/DrawLine.h"
#include "shooting/mainscript.h"
#include "ui/MenuManager.h"

// Layout for a 9:16 screen with the camera at the origin: 8.1 x 14.4 units are visible. The
// board's eleven columns start at x = -3.35, so the middle column stands over the launcher and
// the shifted rows' last bubbles reach 4.02 to the right; row 0 starts just under the top edge,
// with the top border above it, so a fresh board scrolls down until the border comes into view
// (or lifts a tall board until its lowest bubble sits at 0.2). The launcher sits near (0, -5).
// A taller screen shows more above and below (mainscript moves what stands at the bottom down
// with the view's bottom edge).

namespace {

constexpr engine::Vector3 kBoardOrigin{-3.35f, 6.5f, 0};
constexpr float kTopBorderAboveRowZero = 0.45f;
constexpr float kTopBorderPictureLift = 0.17f;
constexpr float kWallX = 4.075f;
constexpr float kGameOverBorderY = -3.4f;
constexpr float kRoundedLevelsBorderY = -2.0f;

engine::GameObject& Area(engine::World& world, const std::string& name, engine::Vector3 position,
                         engine::Vector2 size, bool trigger, engine::Transform* parent = nullptr) {
    engine::GameObject& object = world.CreateGameObject(name, parent);
    object.transform().setPosition(position);
    object.setLayer(Layers::Border);
    object.setTag("Border");
    auto& box = object.AddComponent<engine::BoxCollider2D>();
    box.setSize(size);
    box.setIsTrigger(trigger);
    return object;
}

engine::GameObject& Slot(engine::World& world, const std::string& name, engine::Vector3 position) {
    engine::GameObject& slot = world.CreateGameObject(name);
    slot.transform().setPosition(position);
    auto& box = slot.AddComponent<engine::BoxCollider2D>();
    box.setIsTrigger(true);
    box.setSize({0.6f, 0.6f});
    slot.AddComponent<Square>();
    return slot;
}

engine::GameObject& Board(engine::World& world) {
    engine::GameObject& meshes = world.CreateGameObject("-Meshes");
    // Bubbles live under the cells' container so that they follow the scroll.
    world.CreateGameObject("-Ball", &meshes.transform());
    engine::GameObject& top =
        Area(world, "TopBorder", engine::Vector3{0, kBoardOrigin.y + kTopBorderAboveRowZero, 0}, {8.0f, 0.3f},
             true, &meshes.transform());
    // The picture sits a little above the contact area, so that it ends where the top row's
    // bubbles begin instead of covering them.
    engine::GameObject& picture = world.CreateGameObject("Picture", &top.transform());
    picture.transform().setLocalPosition({0, kTopBorderPictureLift, 0});
    SetSprite(picture, "top_border", 5);
    return meshes;
}

void Borders(engine::World& world) {
    for (float side : {-1.0f, 1.0f}) {
        engine::GameObject& wall =
            Area(world, side < 0 ? "LeftBorder" : "RightBorder", {side * kWallX, 0, 0}, {0.5f, 20.0f}, false);
        // The picture runs the whole height of the tallest view.
        engine::GameObject& picture = world.CreateGameObject("Picture", &wall.transform());
        picture.transform().setLocalScale({1, 5, 1});
        SetSprite(picture, "wall", 5);
    }
    Area(world, "GameOverBorder", {0, kGameOverBorderY, 0}, {8.0f, 0.1f}, true);
    Area(world, "borderForRoundedLevels", {0, kRoundedLevelsBorderY, 0}, {8.0f, 0.1f}, true);
}

// Cells only take part in queries: a shot or a falling bubble passing a cell must not make the
// cell think it holds that bubble, and a shot passes falling bubbles.
void LayerContacts(engine::World& world) {
    engine::Physics2D& physics = world.physics();
    physics.IgnoreLayerCollision(Layers::Mesh, Layers::NewBall);
    physics.IgnoreLayerCollision(Layers::Mesh, Layers::Falling);
    physics.IgnoreLayerCollision(Layers::Falling, Layers::NewBall);
}

void Launcher(engine::World& world) {
    engine::GameObject& catapult = Slot(world, "boxCatapult", {0, -5.0f, 0});
    // The cannon goes where its slot goes on a taller screen.
    engine::GameObject& launcher = world.CreateGameObject("Launcher", &catapult.transform());
    launcher.transform().setLocalPosition({0, -0.3f, 0});
    SetSprite(launcher, "launcher", 2);
    engine::GameObject& second = Slot(world, "boxSecond", {-1.2f, -5.4f, 0});
    engine::GameObject& first = Slot(world, "boxFirst", {-2.2f, -5.6f, 0});
    catapult.GetComponent<Square>()->boxSecond = &second;
    second.GetComponent<Square>()->boxFirst = &first;
    engine::GameObject& glow = HiddenChild(world, catapult, "aim_boost_effect");
    catapult.GetComponent<Square>()->aim_boost_effect = &glow;
    // The aiming guide sits at the launcher; its dots are made once, when it starts.
    engine::GameObject& guide = world.CreateGameObject("DrawLine");
    guide.transform().setPosition(catapult.transform().position());
    guide.AddComponent<DrawLine>().pointer = templates::kLinePoint;
    ColourSymbol::AddAimEnd(world);
}

// The power-up lamps stand right of the launcher, two by two. They are user-interface controls on
// a canvas in front of the camera, so a tap on one is not also taken as the release of a shot.
struct LampPlace {
    Powerups powerup;
    ItemColor color;
    const char* sprite;
    engine::Vector2 position;
};
constexpr std::array<LampPlace, 4> kLamps = {
    {{Powerups::FIRE, ItemColor::RED, "lamp_fire", {2.45f, -4.75f}},
     {Powerups::GROW, ItemColor::GREEN, "lamp_grow", {3.4f, -4.75f}},
     {Powerups::WATER, ItemColor::BLUE, "lamp_water", {2.45f, -5.9f}},
     {Powerups::TRIPLE, ItemColor::YELLOW, "lamp_triple", {3.4f, -5.9f}}}};
// Canvas units: the lamps and the info buttons on them keep their size whatever the camera's.
constexpr float kLampSize = 60;

engine::UiImage& Picture(engine::World& world, engine::GameObject& object, const char* sprite, float size) {
    auto& image = object.AddComponent<engine::UiImage>();
    image.sprite = world.assets().LoadSprite(std::string("Sprites/") + sprite);
    image.preserveAspect = true;
    image.rectTransform().setSizeDelta({size, size});
    return image;
}

engine::GameObject& LampBolt(engine::World& world, engine::GameObject& lamp) {
    engine::GameObject& bolt = world.CreateGameObject("Lightning", &lamp.transform());
    bolt.SetActive(false);
    auto& sparks = bolt.AddComponent<engine::ParticleSystem>();
    sparks.sprite = world.assets().LoadSprite("Sprites/lightning");
    sparks.looping = false;
    sparks.duration = 0.3f;
    sparks.rateOverTime = 20;
    sparks.startSpeed = {12.0f, 16.0f};
    sparks.startLifetime = {0.25f, 0.35f};
    sparks.startSize = {0.3f, 0.5f};
    sparks.coneAngle = 3;
    sparks.sortingOrder = 60;
    bolt.AddComponent<LightContainerLamp>();
    return bolt;
}

void Lamps(engine::World& world) {
    auto& canvas = AddConfigured<engine::UiCanvas>(world, "LampsCanvas", [](engine::UiCanvas& c) {
        c.renderMode = engine::UiRenderMode::ScreenSpaceCamera;
    });
    // Canvas units per world unit at the reference resolution.
    float unit = canvas.referenceResolution.y / (2 * kGameCameraHalfHeight);
    for (const LampPlace& place : kLamps) {
        std::string name = std::string("Lamp") + ToString(place.powerup);
        AddConfigured<Lamp>(
            world, name,
            [&](Lamp& lamp) {
                engine::GameObject& object = lamp.gameObject();
                PlaceByNearerEdge(Picture(world, object, place.sprite, kLampSize).rectTransform(),
                                  place.position * unit);
                engine::GameObject& gauge = world.CreateGameObject("Gauge", &object.transform());
                auto& fill = Picture(world, gauge, "lamp_gauge", kLampSize);
                fill.type = engine::UiImageType::Filled;
                fill.fillMethod = engine::UiFillMethod::Vertical;
                fill.raycastTarget = false;
                engine::GameObject& glow = world.CreateGameObject("Light", &object.transform());
                Picture(world, glow, "lamp_glow", 1.3f * kLampSize).raycastTarget = false;
                lamp.fillRect = &fill;
                lamp.light = &glow;
                lamp.lightningEffect = &LampBolt(world, object);
                lamp.anim = &object.AddComponent<engine::Animator>();
                lamp.colorLamp = place.color;
                ColourSymbol::AddToLamp(object, 0.45f * kLampSize * unit);
                lamp.powerup = place.powerup;
                object.AddComponent<engine::UiButton>().onClick.Add([ref = engine::Ref<Lamp>(lamp)] {
                    if (ref) ref->OnClick();
                });
            },
            &canvas.transform());
    }
}

// Two catchers side by side along the bottom edge take every bubble that falls off the board.
engine::GameObject& Pots(engine::World& world) {
    engine::GameObject& place = world.CreateGameObject("BallsDestroyingPlace");
    place.transform().setPosition({0, -6.45f, 0});
    for (float side : {-1.0f, 1.0f}) {
        engine::GameObject& pot =
            world.CreateGameObject(side < 0 ? "PotLeft" : "PotRight", &place.transform());
        pot.transform().setLocalPosition({side * 1.95f, 0, 0});
        auto& area = pot.AddComponent<engine::BoxCollider2D>();
        area.setIsTrigger(true);
        area.setSize({3.9f, 0.5f});
        pot.AddComponent<Pot>();
        engine::GameObject& back = world.CreateGameObject("PotBack", &pot.transform());
        SetSprite(back, "pot_back", 3);
        engine::GameObject& front = world.CreateGameObject("PotFront", &pot.transform());
        SetSprite(front, "pot_front", 40);
    }
    return place;
}

// The goal icon in the top-left corner; freed cubs and goal tokens fly to it.
void GoalIcon(engine::World& world) {
    AddConfigured<TargetIcon>(world, "Target_Icon", [&world](TargetIcon& icon) {
        icon.transform().setPosition({-3.35f, 6.3f, 0});
        SetSprite(icon.gameObject(), "goal_rescue", 45);
        for (const char* sprite : {"goal_top", "goal_round", "goal_rescue"})
            icon.targets.push_back(world.assets().LoadSprite(std::string("Sprites/") + sprite));
    });
}

struct Canvas {
    std::array<engine::GameObject*, 3> stars{};
    engine::GameObject* perfect = nullptr;
};

Canvas BuildCanvas(engine::World& world) {
    engine::GameObject& canvas = world.CreateGameObject("Canvas");
    HiddenChild(world, canvas, "LevelCleared");
    HiddenChild(world, canvas, "OutOfMoves");
    engine::GameObject& preTutorial = HiddenChild(world, canvas, "PreTutorial");
    auto& stopper = preTutorial.AddComponent<TimedEvent>();
    stopper.seconds = 1.0f;
    stopper.action = [](engine::GameObject& window) {
        if (auto* pre = window.GetComponent<PreTutorial>()) pre->Stop();
    };
    preTutorial.AddComponent<PreTutorial>();
    engine::GameObject& perfect = HiddenChild(world, canvas, "Perfect");
    auto& praise = world.CreateGameObject("Text", &perfect.transform()).AddComponent<engine::UiText>();
    praise.fontSize = 48;
    praise.alignment = engine::TextAnchor::MiddleCenter;
    perfect.AddComponent<Perfect>().ids = {"TID_PERFECT_1", "TID_PERFECT_2", "TID_PERFECT_3"};
    Canvas parts;
    parts.perfect = &perfect;
    for (int i = 0; i < 3; ++i)
        parts.stars[static_cast<size_t>(i)] = &HiddenChild(world, canvas, "Star" + std::to_string(i + 1));
    return parts;
}

void BuildWindows(engine::World& world) {
    AddConfigured<MenuManager>(world, "CanvasMenu", [&world](MenuManager& menus) {
        engine::GameObject& menu = menus.gameObject();
        auto window = [&](const char* name) { return MenuManager::Window(&HiddenChild(world, menu, name)); };
        menus.MenuPause = window("MenuPause");
        menus.MenuWin = window("MenuWin");
        menus.MenuFailed = window("MenuFailed");
        menus.NotEnoughCoins = window("Not enough coins");
        menus.MenuBoostShop = window("BoostShop");
        menus.MenuPurchased = window("Purchased");
        menus.Loading = window("Loading");
        menus.BeAwareOfQuittingToMenu = window("BeAwareOfQuitingToMenu");
        menus.PreFailedBanner = window("PreFailedBanner");
        menus.RewardPopup = window("RewardPopup");
        menus.MenuTutorial = window("MenuTutorial");
        menus.MenuFireTutorial = window("MenuFireTutorial");
        menus.MenuWaterTutorial = window("MenuWaterTutorial");
        menus.MenuTripleTutorial = window("MenuTripleTutorial");
        menus.MenuGrowTutorial = window("MenuGrowTutorial");
        menus.MenuRockTutorial = window("MenuRockTutorial");
        menus.MenuFrozenTutorial = window("MenuFrozenTutorial");
        menus.MenuWoodTutorial = window("MenuWoodTutorial");
        menus.MenuFireBallTutorial = window("MenuFireBallTutorial");
        menus.MenuGrowBallTutorial = window("MenuGrowBallTutorial");
        menus.MenuWaterBallTutorial = window("MenuWaterBallTutorial");

        // The banner plays for a while, then leads into the level's tutorial.
        engine::GameObject& banner = HiddenChild(world, menu, "PrePlayBanner");
        auto& bannerEnd = banner.AddComponent<TimedEvent>();
        bannerEnd.seconds = 1.5f;
        bannerEnd.action = [](engine::GameObject& shown) {
            shown.SetActive(false);
            if (GameEvent* events = GameEvent::Instance()) events->ShowPreTutorial();
        };
        menus.PrePlayBanner = &banner;

        engine::GameObject& winBanner = HiddenChild(world, menu, "PreWinBanner");
        winBanner.AddComponent<PreWinBanner>();
        auto& winBannerEnd = winBanner.AddComponent<TimedEvent>();
        winBannerEnd.action = [](engine::GameObject& shown) {
            if (auto* pre = shown.GetComponent<PreWinBanner>()) pre->Stop();
        };
        menus.PreWinBanner = &winBanner;
    });
}

engine::GameObject& BuildCamera(engine::World& world) {
    engine::GameObject& camera = world.CreateGameObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>().orthographicSize = kGameCameraHalfHeight;
    return camera;
}

} // namespace

void BuildGameScene(engine::World& world) {
    AddSoundPlayer(world);
    AddMusic(world);
    AddGameEvent(world);
    AddMainButtonKey(world);
    world.CreateGameObject("KeyboardAim").AddComponent<KeyboardAim>();
    engine::GameObject& camera = BuildCamera(world);
    // Before the windows: a first start writes the settings their switches show.
    camera.AddComponent<InitScript>();
    Board(world);
    Borders(world);
    LayerContacts(world);
    Launcher(world);
    Lamps(world);
    engine::GameObject& pots = Pots(world);
    GoalIcon(world);
    Canvas canvas = BuildCanvas(world);
    BuildWindows(world);
    BuildGameWindows(world);
    BuildTutorialWindows(world);

    engine::GameObject& character = world.CreateGameObject("Character");
    character.transform().setPosition({1.6f, -5.3f, 0});
    character.AddComponent<CharAnim>();

    AddConfigured<mainscript>(world, "mainscript", [&](mainscript& controller) {
        controller.gameObject().AddComponent<engine::AudioSource>();
        for (size_t i = 0; i < canvas.stars.size(); ++i)
            controller.starsObject[i] = canvas.stars[i];
        controller.characterT = &character;
        controller.perfect = canvas.perfect;
        controller.ballsDestroyingPlace = &pots;
        controller.gameOverBorder = kGameOverBorderY;
        controller.gameOverBorderT = world.Find("GameOverBorder");
        controller.borderForRoundedLevels = world.Find("borderForRoundedLevels");
    });
    AddGameBackground(world);
    // Last, so that the controller has set the opening state before the board is laid out.
    AddConfigured<creatorBall>(world, "Creator", [&](creatorBall& builder) {
        builder.transform().setPosition(kBoardOrigin);
        builder.ball_hd = world.templates().Find(templates::kBubble);
        builder.thePrefab = world.templates().Find(templates::kCell);
    });
    BuildGameHud(world);
}
