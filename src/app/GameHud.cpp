#include "app/GameHud.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "app/BoostWindows.h"
#include "app/GameScene.h"
#include "app/SceneParts.h"
#include "app/TimedEvent.h"
#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiMask.h"
#include "platform/UiRectTransform.h"
#include "platform/UiShadow.h"
#include "platform/UiSlider.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "rules/BoostType.h"
#include "rules/Counter.h"
#include "rules/LevelCounter.h"
#include "rules/ProgressBarScript.h"
#include "rules/TargetIcon.h"
#include "shooting/mainscript.h"
#include "text/CustomOutline.h"
#include "ui/ButtonMy.h"

// Everything sits on a camera canvas laid out from its centre, like the lamps, so on any 9:16
// screen the HUD keeps its place against the board: the top bar covers the strip above the
// board's top border, the moves badge stands between the catchers, the swap button above the
// next bubble. Positions and sizes are canvas units of the 540 x 960 reference; on a taller
// screen the top parts keep to the top edge and the bottom parts to the bottom, as the scene's
// objects do.

namespace {

/// Canvas units per world unit.
constexpr float kUnit = 960 / (2 * kGameCameraHalfHeight);
constexpr float kTop = 480;
constexpr float kBarHeight = 60;
constexpr float kBarY = kTop - kBarHeight / 2;
// Left to right along the bar: goal, goal count, level, score bar. The bar's last star stays
// clear of the pause button in the top-right corner (72 units wide, 6 from the edge).
constexpr engine::Vector2 kGoalIcon{-236, kBarY};
constexpr engine::Vector2 kGoalCount{-162, kBarY};
constexpr engine::Vector2 kGoalCountSize{86, 40};
constexpr engine::Vector2 kLevelRibbon{-40, kBarY};
constexpr engine::Vector2 kLevelRibbonSize{150, 42};
constexpr engine::Vector2 kScoreBar{110, kBarY - 9};
constexpr engine::Vector2 kScoreBarSize{130, 18};
constexpr float kStarSize = 30;
constexpr engine::Vector2 kMovesBadge{0, -437};
constexpr engine::Vector2 kSwapButton{-88, -318};
// The boosts and the gem balance stand in a column in the bottom-left corner, below the lowest
// the board comes and clear of the launcher's third slot.
constexpr engine::Vector2 kGemBalance{-218, -246};
constexpr float kGemBalanceHeight = 32;
constexpr float kBoostColumnX = -232;
constexpr std::array<float, 3> kBoostRows = {-298, -366, -434};
constexpr float kBoostSize = 56;
constexpr int kScoreCanvasOrder = 10;

const engine::Color kWood{0.36f, 0.22f, 0.12f, 0.92f};
const engine::Color kGold{0.98f, 0.78f, 0.3f, 1};
const engine::Color kInk{0.2f, 0.1f, 0.05f, 0.9f};

// What stands straight on the HUD canvas keeps to the nearer of its top and bottom edges; what
// stands on another element keeps its place on that element.
engine::UiRectTransform& Place(engine::GameObject& object, engine::Vector2 position, engine::Vector2 size) {
    auto* rect = object.GetComponent<engine::UiRectTransform>();
    if (!rect) rect = &object.AddComponent<engine::UiRectTransform>();
    rect->setSizeDelta(size);
    engine::Transform* parent = object.transform().parent();
    if (parent && parent->gameObject().GetComponent<engine::UiCanvas>())
        PlaceByNearerEdge(*rect, position);
    else
        rect->setAnchoredPosition(position);
    return *rect;
}

engine::GameObject& Box(engine::World& world, const std::string& name, engine::Transform& parent,
                        engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& object = world.CreateGameObject(name, &parent);
    Place(object, position, size);
    return object;
}

// HUD pictures let touches through, so aiming at the top rows still works over the bar.
engine::UiImage& Picture(engine::World& world, engine::GameObject& object, const char* sprite) {
    auto& image = object.AddComponent<engine::UiImage>();
    if (sprite) image.sprite = world.assets().LoadSprite(std::string("Sprites/") + sprite);
    image.raycastTarget = false;
    return image;
}

engine::UiImage& PictureBox(engine::World& world, const std::string& name, engine::Transform& parent,
                            const char* sprite, engine::Vector2 position, engine::Vector2 size) {
    return Picture(world, Box(world, name, parent, position, size), sprite);
}

engine::UiText& Label(engine::GameObject& object, int size, engine::TextAnchor alignment) {
    auto& text = object.AddComponent<engine::UiText>();
    text.fontSize = size;
    text.alignment = alignment;
    text.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    text.verticalOverflow = engine::VerticalWrapMode::Overflow;
    text.raycastTarget = false;
    return text;
}

QuillonGames::CustomOutline& Outline(engine::GameObject& object, engine::Color color, float size) {
    auto& outline = object.AddComponent<QuillonGames::CustomOutline>();
    outline.effectColor = color;
    outline.m_size = size;
    return outline;
}

/// A counting label: its object's name picks the number it shows.
engine::UiText& CounterLabel(engine::World& world, const std::string& name, engine::Transform& parent,
                             engine::Vector2 position, engine::Vector2 size, int fontSize,
                             engine::TextAnchor alignment) {
    engine::GameObject& object = Box(world, name, parent, position, size);
    engine::UiText& text = Label(object, fontSize, alignment);
    object.AddComponent<Counter>();
    return text;
}

void TopStrip(engine::World& world, engine::Transform& hud) {
    PictureBox(world, "TopBar", hud, nullptr, {0, kBarY}, {540, kBarHeight}).color = kWood;
    PictureBox(world, "TopBarEdge", hud, nullptr, {0, kTop - kBarHeight + 1.5f}, {540, 3}).color = kGold;
}

// The bar would hide the scene's goal picture, so the HUD draws the goal itself; the scene's
// "Target_Icon", the point freed cubs fly to, moves under the HUD's badge (which keeps to the top
// edge on a taller screen).
void Goal(engine::World& world, engine::Transform& hud) {
    const engine::Vector2 spot = kGoalIcon;
    engine::UiImage& badge = PictureBox(world, "GoalBadge", hud, "button_round", spot, {54, 54});
    if (engine::GameObject* sceneIcon = world.Find("Target_Icon")) {
        if (auto* picture = sceneIcon->GetComponent<engine::SpriteRenderer>()) picture->setEnabled(false);
        engine::Vector3 at = badge.transform().position();
        sceneIcon->transform().setPosition({at.x, at.y, sceneIcon->transform().position().z});
    }
    AddConfigured<TargetIcon>(
        world, "GoalPicture",
        [&](TargetIcon& icon) {
            Place(icon.gameObject(), spot, {44, 44});
            Picture(world, icon.gameObject(), "goal_rescue").preserveAspect = true;
            for (const char* sprite : {"goal_top", "goal_round", "goal_rescue"})
                icon.targets.push_back(world.assets().LoadSprite(std::string("Sprites/") + sprite));
        },
        &hud);
    engine::UiText& count =
        CounterLabel(world, "Target", hud, kGoalCount, kGoalCountSize, 26, engine::TextAnchor::MiddleLeft);
    count.text = "0/0";
    count.resizeTextForBestFit = true;
    count.resizeTextMinSize = 16;
    count.resizeTextMaxSize = 26;
    Outline(count.gameObject(), kInk, 2);
}

void LevelTitle(engine::World& world, engine::Transform& hud) {
    engine::GameObject& ribbon = Box(world, "LevelRibbon", hud, kLevelRibbon, kLevelRibbonSize);
    Picture(world, ribbon, "panel_header");
    // Inside the ribbon's tails, whatever the language's word for level.
    engine::UiText& level = CounterLabel(world, "Level", ribbon.transform(), {0, 2},
                                         {kLevelRibbonSize.x - 30, 30}, 20, engine::TextAnchor::MiddleCenter);
    level.text = "Level";
    level.resizeTextForBestFit = true;
    level.resizeTextMinSize = 12;
    level.resizeTextMaxSize = 20;
    auto& shadow = level.gameObject().AddComponent<engine::UiShadow>();
    shadow.effectColor = kInk;
    shadow.effectDistance = {1.5f, -1.5f};
}

/// A star marker: the empty star always, the earned star on top once shown.
engine::GameObject& StarMarker(engine::World& world, const std::string& name, engine::Transform& bar,
                               float x) {
    engine::GameObject& marker = Box(world, name, bar, {x, 0}, {kStarSize, kStarSize});
    Picture(world, marker, "star_empty");
    engine::GameObject& earned = Box(world, "Earned", marker.transform(), {0, 0}, {kStarSize, kStarSize});
    Picture(world, earned, "star");
    earned.SetActive(false);
    return earned;
}

void ScoreBar(engine::World& world, engine::Transform& hud) {
    engine::UiText& score = CounterLabel(world, "Score", hud, {kScoreBar.x, kTop - 13}, {kScoreBarSize.x, 22},
                                         20, engine::TextAnchor::MiddleCenter);
    score.text = "0";
    Outline(score.gameObject(), kInk, 1.5f);

    std::array<engine::GameObject*, 3> earned{};
    AddConfigured<ProgressBarScript>(
        world, "ProgressBar",
        [&](ProgressBarScript& bar) {
            engine::GameObject& object = bar.gameObject();
            Place(object, kScoreBar, kScoreBarSize);
            PictureBox(world, "Frame", object.transform(), "progress_bar_bg", {0, 0},
                       kScoreBarSize + engine::Vector2{6, 6})
                .color = kGold;
            PictureBox(world, "Background", object.transform(), "progress_bar_bg", {0, 0}, kScoreBarSize);
            // The fill art keeps its length; the slider only widens the window it shows through.
            engine::GameObject& window = Box(world, "Fill", object.transform(), {0, 0}, {0, 0});
            window.AddComponent<engine::UiMask>();
            engine::GameObject& art = world.CreateGameObject("FillArt", &window.transform());
            auto& artRect = art.AddComponent<engine::UiRectTransform>();
            artRect.setAnchors({0, 0.5f}, {0, 0.5f});
            artRect.setPivot({0, 0.5f});
            artRect.setSizeDelta(kScoreBarSize);
            artRect.setAnchoredPosition({0, 0});
            Picture(world, art, "progress_bar_fill");
            auto& slider = object.AddComponent<engine::UiSlider>();
            slider.setInteractable(false);
            slider.SetRange(0, 100);
            auto& windowRect = *window.GetComponent<engine::UiRectTransform>();
            windowRect.setAnchors({0, 0}, {0, 1});
            windowRect.setSizeDelta({0, 0});
            windowRect.setAnchoredPosition({0, 0});
            slider.fillRect = &windowRect;
            earned[0] = &StarMarker(world, "Star1", object.transform(), 0);
            earned[1] = &StarMarker(world, "Star2", object.transform(), 0);
            earned[2] = &StarMarker(world, "Star3", object.transform(), kScoreBarSize.x / 2);
        },
        &hud);
    // The thresholds are read with the level, in the first frame; the markers move then.
    if (ProgressBarScript* bar = ProgressBarScript::Instance())
        bar->Invoke(
            [ref = engine::Ref<ProgressBarScript>(bar)] {
                if (ref) ref->PrepareStars();
            },
            0);
    if (mainscript* controller = mainscript::Instance())
        for (size_t i = 0; i < earned.size(); ++i)
            controller->starsObject[i] = earned[i];
}

engine::AnimationClip Pulse() {
    static constexpr float kLength = 0.5f;
    return {.name = "pulse",
            .length = kLength,
            .loop = false,
            .sample =
                [](float time, engine::GameObject& object) {
                    float s =
                        1 + 0.25f * std::sin(std::numbers::pi_v<float> * std::min(time, kLength) / kLength);
                    object.transform().setLocalScale({s, s, 1});
                },
            .events = {}};
}

void Moves(engine::World& world, engine::Transform& hud) {
    PictureBox(world, "MovesBadge", hud, "button_round", kMovesBadge, {72, 72});
    PictureBox(world, "MovesIcon", hud, "icon_moves", kMovesBadge + engine::Vector2{-36, 24}, {36, 36});
    engine::UiText& moves = CounterLabel(world, "Moves", hud, kMovesBadge + engine::Vector2{0, 2}, {64, 40},
                                         30, engine::TextAnchor::MiddleCenter);
    moves.text = "0";
    auto& shadow = moves.gameObject().AddComponent<engine::UiShadow>();
    shadow.effectColor = kInk;
    shadow.effectDistance = {1.5f, -1.5f};
    // Switched on by the low-moves warning.
    Outline(moves.gameObject(), engine::Color{1, 1, 1, 1}, 2).setEnabled(false);
    moves.gameObject().AddComponent<engine::Animation>().AddClip(Pulse());
}

void SwapButton(engine::World& world, engine::Transform& hud) {
    engine::GameObject& button = Box(world, ButtonMy::kSwapName, hud, kSwapButton, {60, 60});
    auto& face = button.AddComponent<engine::UiImage>();
    face.sprite = world.assets().LoadSprite("Sprites/button_round");
    button.AddComponent<engine::UiButton>();
    button.AddComponent<ButtonMy>();
    PictureBox(world, "Icon", button.transform(), "icon_swap", {0, 2}, {34, 34});
}

// Every boost can be bought during play; the balance above them shows what the player has.
void Boosts(engine::World& world, engine::Transform& hud) {
    // A frame of the reference screen's size on the bottom edge: the column keeps to the bottom.
    engine::GameObject& column = world.CreateGameObject("Boosts", &hud);
    auto& frame = column.AddComponent<engine::UiRectTransform>();
    frame.setAnchors({0.5f, 0}, {0.5f, 0});
    frame.setPivot({0.5f, 0});
    frame.setSizeDelta({540, 960});
    frame.setAnchoredPosition({0, 0});
    GemBalance(column, kGemBalance, kGemBalanceHeight);
    const std::array<BoostType, 3> types = {BoostType::ColorBallBoost, BoostType::AimBoost,
                                            BoostType::ExtraSwitchBallsBoost};
    for (size_t i = 0; i < types.size(); ++i)
        BoostButton(column, types[i], {kBoostColumnX, kBoostRows[i]}, kBoostSize);
}

// What the boosts change at the launcher: the aim glow behind the loaded bubble, and the stand
// of the third slot that the extra-switch boost opens.
void LauncherBoostLooks(engine::World& world) {
    engine::GameObject* catapult = world.Find("boxCatapult");
    engine::Transform* effect = catapult ? catapult->transform().Find("aim_boost_effect") : nullptr;
    if (engine::GameObject* glow = effect ? &effect->gameObject() : nullptr) {
        auto& picture = glow->AddComponent<engine::SpriteRenderer>();
        picture.sprite = world.assets().LoadSprite("Sprites/aim_boost_glow");
        picture.sortingOrder = 3;
    }
    if (engine::GameObject* third = world.Find("boxFirst")) {
        engine::GameObject& stand = world.CreateGameObject("Stand", &third->transform());
        stand.SetActive(false);
        stand.transform().setLocalPosition({0, -0.38f, 0});
        stand.AddComponent<engine::SpriteRenderer>().sprite =
            world.assets().LoadSprite("Sprites/launcher_stand");
        stand.transform().setLocalScale({0.8f, 0.8f, 1});
    }
}

// The floating points of popped bubbles live on a canvas of their own, over the board.
void ScoreCanvas(engine::World& world) {
    AddConfigured<engine::UiCanvas>(world, "CanvasScore", [](engine::UiCanvas& c) {
        c.renderMode = engine::UiRenderMode::ScreenSpaceCamera;
        c.sortingOrder = kScoreCanvasOrder;
    });
}

// The praise of a big blast: a golden word across the upper board that pops in.
void PraiseBanner() {
    mainscript* controller = mainscript::Instance();
    engine::GameObject* banner = controller ? controller->perfect.Get() : nullptr;
    engine::UiText* text = banner ? banner->GetComponentInChildren<engine::UiText>(true) : nullptr;
    if (!text) return;
    Place(*banner, {0, 150}, {500, 110});
    Place(text->gameObject(), {0, 0}, {480, 100});
    text->fontSize = 64;
    text->color = kGold;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 32;
    text->resizeTextMaxSize = 64;
    text->raycastTarget = false;
    Outline(text->gameObject(), kInk, 3);
    auto& pop = banner->AddComponent<engine::Animation>();
    pop.AddClip({.name = "pop",
                 .length = 0.3f,
                 .loop = false,
                 .sample =
                     [](float time, engine::GameObject& shown) {
                         float s = 0.6f + 0.4f * std::min(time / 0.3f, 1.0f) +
                                   0.15f * std::sin(std::numbers::pi_v<float> * std::min(time / 0.3f, 1.0f));
                         shown.transform().setLocalScale({s, s, 1});
                     },
                 .events = {}});
    auto& onShow = banner->AddComponent<TimedEvent>();
    onShow.seconds = 0;
    onShow.action = [](engine::GameObject& shown) {
        if (auto* animation = shown.GetComponent<engine::Animation>()) animation->Play();
    };
}

} // namespace

void BuildGameHud(engine::World& world) {
    auto& canvas = AddConfigured<engine::UiCanvas>(world, "HudCanvas", [](engine::UiCanvas& c) {
        c.renderMode = engine::UiRenderMode::ScreenSpaceCamera;
    });
    engine::Transform& hud = canvas.transform();
    TopStrip(world, hud);
    Goal(world, hud);
    LevelTitle(world, hud);
    ScoreBar(world, hud);
    Moves(world, hud);
    SwapButton(world, hud);
    Boosts(world, hud);
    LauncherBoostLooks(world);
    ScoreCanvas(world);
    PraiseBanner();
    world.CreateGameObject("LevelCounter").AddComponent<LevelCounter>();
}
