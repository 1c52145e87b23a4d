#include "app/GameWindows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BoostWindows.h"
#include "app/TimedEvent.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiOutline.h"
#include "platform/UiRectTransform.h"
#include "platform/UiShadow.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "rules/GameEvent.h"
#include "rules/MenuComplete.h"
#include "shooting/mainscript.h"
#include "text/LanguagePack.h"
#include "text/TextFormat.h"
#include "ui/AnimationManager.h"
#include "ui/MenuManager.h"
#include "ui/MenuPause.h"

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr int kBannerCanvasOrder = 50;
constexpr int kPauseCanvasOrder = 60;
constexpr int kWindowCanvasOrder = 100;
constexpr Vector2 kPanelSize{460, 560};
constexpr Vector2 kButtonSize{260, 90};

const engine::Color kCream{1.0f, 0.97f, 0.88f, 1};
const engine::Color kGold{1.0f, 0.84f, 0.25f, 1};
const engine::Color kInk{0.36f, 0.2f, 0.1f, 1};
const engine::Color kDim{0.02f, 0.03f, 0.1f, 0.65f};

std::string Text(const std::string& id) {
    return QuillonGames::LanguagePack::GetTranslatedString(id);
}

// A picture of one colour. The colour, see-through part included, lives in the pixels: not every
// renderer blends a translucent tint.
std::shared_ptr<const engine::Sprite> FlatSprite(engine::Color color) {
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    const std::uint32_t pixel =
        engine::Sprite::Pack(byte(color.r), byte(color.g), byte(color.b), byte(color.a));
    return std::make_shared<engine::Sprite>("flat", 2, 2, std::vector<std::uint32_t>(4, pixel));
}

engine::UiRectTransform& Rect(GameObject& object) {
    if (auto* rect = object.GetComponent<engine::UiRectTransform>()) return *rect;
    return object.AddComponent<engine::UiRectTransform>();
}

GameObject& Element(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    GameObject& object = parent.world().CreateGameObject(name, &parent.transform());
    engine::UiRectTransform& rect = Rect(object);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
    return object;
}

void Dim(GameObject& window, engine::Color color) {
    GameObject& cover = Element(window, "Dim", {0, 0}, {0, 0});
    Rect(cover).Stretch();
    auto& dim = cover.AddComponent<engine::UiImage>();
    dim.sprite = FlatSprite(color);
}

engine::UiImage& Picture(GameObject& object, const std::string& sprite) {
    auto& image = object.AddComponent<engine::UiImage>();
    if (!sprite.empty()) image.sprite = object.world().assets().LoadSprite("Sprites/" + sprite);
    image.preserveAspect = true;
    return image;
}

engine::UiImage& Picture(GameObject& parent, const std::string& name, const std::string& sprite,
                         Vector2 position, Vector2 size) {
    engine::UiImage& image = Picture(Element(parent, name, position, size), sprite);
    image.raycastTarget = false;
    return image;
}

// Big labels carry a dark outline and a soft drop shadow so they read over any background.
engine::UiText& Label(GameObject& parent, const std::string& name, const std::string& text, int size,
                      Vector2 position, Vector2 box, engine::Color color = kCream) {
    GameObject& object = Element(parent, name, position, box);
    auto& label = object.AddComponent<engine::UiText>();
    label.text = text;
    label.fontSize = size;
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = size / 2;
    label.resizeTextMaxSize = size;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.color = color;
    label.raycastTarget = false;
    auto& outline = object.AddComponent<engine::UiOutline>();
    outline.effectColor = {kInk.r, kInk.g, kInk.b, 0.9f};
    outline.effectDistance = {2, -2};
    auto& shadow = object.AddComponent<engine::UiShadow>();
    shadow.effectColor = {0, 0, 0, 0.45f};
    shadow.effectDistance = {0, -5};
    return label;
}

GameObject& Button(GameObject& parent, const std::string& name, const std::string& sprite, Vector2 position,
                   Vector2 size, std::function<void()> action) {
    GameObject& object = Element(parent, name, position, size);
    Picture(object, sprite).preserveAspect = false;
    object.AddComponent<engine::UiButton>().onClick.Add(std::move(action));
    return object;
}

// A wide button with a caption, and an icon on its left when given.
GameObject& TextButton(GameObject& parent, const std::string& name, const std::string& sprite,
                       const std::string& textId, const std::string& icon, Vector2 position,
                       std::function<void()> action, Vector2 size = kButtonSize) {
    GameObject& button = Button(parent, name, sprite, position, size, std::move(action));
    float textShift = icon.empty() ? 0 : 24;
    if (!icon.empty()) Picture(button, "Icon", icon, {-size.x / 2 + 48, 4}, {52, 52});
    Label(button, "Text", Text(textId), 38, {textShift, 4}, {size.x - 40 - textShift, 70});
    return button;
}

// Calls an operation of the window's manager, if the window still exists.
std::function<void()> OnWindow(GameObject& window, void (AnimationManager::*operation)()) {
    return [ref = engine::Ref<GameObject>(&window), operation] {
        if (!ref) return;
        if (auto* manager = ref->GetComponent<AnimationManager>()) (manager->*operation)();
    };
}

GameObject* Child(GameObject& parent, const std::string& name) {
    engine::Transform* child = parent.transform().Find(name);
    if (!child) engine::Log::Error("Window not in the scene: " + name);
    return child ? &child->gameObject() : nullptr;
}

// Makes a window its parent's last child, so that it draws over the windows before it.
void BringToFront(GameObject& window, GameObject& parent) {
    window.transform().SetParent(nullptr, false);
    window.transform().SetParent(&parent.transform(), false);
}

void GiveCanvas(GameObject& object, int order) {
    auto* canvas = object.GetComponent<engine::UiCanvas>();
    if (!canvas) canvas = &object.AddComponent<engine::UiCanvas>();
    canvas->sortingOrder = order;
    Rect(object);
}

// The window's frame: a dimmed screen that catches stray taps, the panel and its title ribbon.
GameObject& Frame(GameObject& window, const std::string& titleId, Vector2 panelSize = kPanelSize) {
    Rect(window).Stretch();
    Dim(window, kDim);
    GameObject& panel = Element(window, "Panel", {0, -10}, panelSize);
    Picture(panel, "panel").preserveAspect = false;
    GameObject& header = Element(panel, "Header", {0, panelSize.y / 2 - 10}, {panelSize.x + 40, 110});
    Picture(header, "panel_header").preserveAspect = false;
    Label(header, "Title", Text(titleId), 48, {0, 6}, {panelSize.x - 150, 80}, kGold);
    return panel;
}

GameObject& CloseButton(GameObject& window, GameObject& panel) {
    Vector2 corner = Rect(panel).sizeDelta() * 0.5f - Vector2{18, 18};
    GameObject& close = Button(panel, "Close", "button_round", corner, {76, 76},
                               OnWindow(window, &AnimationManager::CloseMenu));
    Picture(close, "Icon", "icon_close", {0, 2}, {40, 40});
    return close;
}

AnimationManager& Manage(GameObject& window) {
    if (auto* manager = window.GetComponent<AnimationManager>()) return *manager;
    return window.AddComponent<AnimationManager>();
}

void BuildPause(GameObject& window) {
    GameObject& panel = Frame(window, "TID_PAUSE", {440, 440});
    CloseButton(window, panel);
    Picture(panel, "Icon", "icon_pause", {0, 80}, {96, 96});
    TextButton(panel, "Resume", "button_green", "TID_RESUME", "", {0, -40},
               OnWindow(window, &AnimationManager::CloseMenu));
    TextButton(panel, "Map", "button_blue", "TID_MAP", "", {0, -150},
               OnWindow(window, &AnimationManager::GoToMap));
    Manage(window);
    window.AddComponent<MenuPause>();
}

bool NextLevelExists(engine::World& world) {
    mainscript* controller = mainscript::Instance();
    int next = (controller ? controller->currentLevel : world.store().GetInt("OpenLevel", 1)) + 1;
    return world.assets().LoadText("Levels/" + std::to_string(next)).has_value();
}

void OpenNextLevel(engine::World& world) {
    mainscript* controller = mainscript::Instance();
    int level = controller ? controller->currentLevel : world.store().GetInt("OpenLevel", 1);
    world.store().SetInt("OpenLevel", level + 1);
    if (MenuManager* menus = MenuManager::Instance()) menus->ShowLoading();
    world.LoadScene("game");
}

void BuildWin(GameObject& window) {
    engine::World& world = window.world();
    GameObject& panel = Frame(window, "TID_LEVEL_COMPLETE");
    CloseButton(window, panel);
    auto& complete = window.AddComponent<MenuComplete>();
    for (int i = 0; i < 3; ++i) {
        float x = (i - 1) * 120.0f;
        float y = i == 1 ? 150.0f : 125.0f;
        float size = i == 1 ? 130.0f : 110.0f;
        Picture(panel, "StarSlot" + std::to_string(i + 1), "star_empty", {x, y}, {size, size});
        GameObject& star =
            Picture(panel, "Star" + std::to_string(i + 1), "star", {x, y}, {size, size}).gameObject();
        complete.stars[static_cast<size_t>(i)] = &star;
    }
    complete.score = &Label(panel, "Score", QuillonGames::TextFormat::LabelValue("TID_SCORE", "0"), 40,
                            {0, 10}, {400, 60});
    Picture(panel, "RewardIcon", "icon_gem", {-150, -60}, {52, 52});
    complete.reward = &Label(panel, "Reward", QuillonGames::TextFormat::LabelValue("TID_REWARD", "0"), 36,
                             {20, -60}, {320, 56}, kGold);
    constexpr Vector2 kHalfButton{190, 90};
    GameObject& next = TextButton(
        panel, "Next", "button_green", "TID_NEXT", "", {100, -185}, [&world] { OpenNextLevel(world); },
        kHalfButton);
    TextButton(panel, "Map", "button_blue", "TID_MAP", "", {-100, -185},
               OnWindow(window, &AnimationManager::GoToMap), kHalfButton);
    Manage(window);
    // There is no opening animation: the count-ups start as soon as the window is up.
    auto& opened = window.AddComponent<TimedEvent>();
    opened.seconds = 0;
    opened.action = [ref = engine::Ref<GameObject>(&next)](GameObject& shown) {
        if (ref) ref->SetActive(NextLevelExists(shown.world()));
        if (auto* manager = shown.GetComponent<AnimationManager>()) manager->OnFinished();
    };
}

void BuildFailed(GameObject& window) {
    GameObject& panel = Frame(window, "TID_LEVEL_FAILED", {440, 480});
    CloseButton(window, panel);
    Picture(panel, "Icon", "icon_moves", {0, 105}, {100, 100});
    Label(panel, "Reason", Text("TID_OUT_OF_MOVES"), 36, {0, 20}, {380, 60});
    TextButton(panel, "Retry", "button_green", "TID_RETRY", "", {0, -75},
               OnWindow(window, &AnimationManager::RestartLevel));
    TextButton(panel, "Map", "button_blue", "TID_MAP", "", {0, -180},
               OnWindow(window, &AnimationManager::GoToMap));
    Manage(window);
}

void BuildNotEnoughGems(GameObject& window) {
    GameObject& panel = Frame(window, "TID_NOT_ENOUGH_GEMS", {420, 380});
    CloseButton(window, panel);
    Picture(panel, "Icon", "icon_gem", {0, 60}, {96, 96});
    Label(panel, "Text", Text("TID_GET_MORE_GEMS"), 30, {0, -25}, {360, 60});
    TextButton(panel, "Ok", "button_orange", "TID_OK", "", {0, -120},
               OnWindow(window, &AnimationManager::CloseMenu));
    Manage(window);
}

void BuildLoading(GameObject& window) {
    Rect(window).Stretch();
    Dim(window, {0.05f, 0.08f, 0.2f, 0.92f});
    Label(window, "Text", Text("TID_LOADING"), 52, {0, 0}, {480, 90});
    Manage(window);
}

// A banner across the middle of the screen: a ribbon with a big line of text.
void BuildBanner(GameObject& banner, const std::string& textId, const std::string& icon) {
    Rect(banner).Stretch();
    GameObject& ribbon = Element(banner, "Ribbon", {0, 60}, {540, 150});
    Picture(ribbon, "panel_header").preserveAspect = false;
    if (!icon.empty()) Picture(ribbon, "Icon", icon, {-215, 6}, {76, 76});
    Label(ribbon, "Text", Text(textId), 60, {icon.empty() ? 0.0f : 35.0f, 8}, {390, 100}, kGold);
}

void BuildPauseButton(engine::World& world) {
    GameObject& canvas = world.CreateGameObject("PauseCanvas");
    GiveCanvas(canvas, kPauseCanvasOrder);
    GameObject& button = world.CreateGameObject("PauseButton", &canvas.transform());
    button.SetActive(false);
    engine::UiRectTransform& rect = Rect(button);
    rect.setAnchors({1, 1}, {1, 1});
    rect.setSizeDelta({72, 72});
    rect.setAnchoredPosition({-42, -44});
    Picture(button, "button_round");
    Picture(button, "Icon", "icon_pause", {0, 2}, {38, 38});
    // Its manager also pauses the level when the app loses focus.
    Manage(button).PlayOnEnable = false;
    button.AddComponent<engine::UiButton>().onClick.Add([ref = engine::Ref<GameObject>(&button)] {
        GameEvent* events = GameEvent::Instance();
        if (!ref || !events || events->GameStatus() != GameState::Playing) return;
        ref->GetComponent<AnimationManager>()->Pause();
    });
    button.SetActive(true);
}

void BuildWindowsOf(GameObject& menu) {
    const std::pair<const char*, void (*)(GameObject&)> builders[] = {
        {"MenuPause", BuildPause},           {"MenuWin", BuildWin},
        {"MenuFailed", BuildFailed},         {"BoostShop", BuildBoostShopWindow},
        {"Purchased", BuildPurchasedWindow}, {"Not enough coins", BuildNotEnoughGems},
        {"Loading", BuildLoading},
    };
    for (const auto& [name, build] : builders)
        if (GameObject* window = Child(menu, name)) {
            BringToFront(*window, menu);
            build(*window);
        }
    for (engine::Transform* child : menu.transform().children()) {
        Rect(child->gameObject()).Stretch();
        Manage(child->gameObject());
    }
}

void BuildBanners(GameObject& canvas) {
    if (GameObject* cleared = Child(canvas, "LevelCleared")) BuildBanner(*cleared, "TID_LEVEL_CLEARED", "");
    if (GameObject* out = Child(canvas, "OutOfMoves")) BuildBanner(*out, "TID_OUT_OF_MOVES", "icon_moves");
}

} // namespace

void BuildGameWindows(engine::World& world) {
    GameObject* canvas = world.Find("Canvas");
    GameObject* menu = world.Find("CanvasMenu");
    if (!canvas || !menu) {
        engine::Log::Error("The game scene has no \"Canvas\" or \"CanvasMenu\" for its windows");
        return;
    }
    GiveCanvas(*canvas, kBannerCanvasOrder);
    BuildBanners(*canvas);
    GiveCanvas(*menu, kWindowCanvasOrder);
    BuildWindowsOf(*menu);
    BuildPauseButton(world);
}

GameObject& WindowElement(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    return Element(parent, name, position, size);
}

GameObject& WindowCloseButton(GameObject& window, GameObject& panel) {
    return CloseButton(window, panel);
}

void BuildNotEnoughGemsWindow(GameObject& window) {
    BuildNotEnoughGems(window);
}

GameObject& WindowFrame(GameObject& window, const std::string& titleId, Vector2 panelSize) {
    return Frame(window, titleId, panelSize);
}

engine::UiText& WindowLabel(GameObject& parent, const std::string& name, const std::string& text, int size,
                            Vector2 position, Vector2 box) {
    return Label(parent, name, text, size, position, box);
}

engine::UiImage& WindowPicture(GameObject& parent, const std::string& name, const std::string& sprite,
                               Vector2 position, Vector2 size) {
    return Picture(parent, name, sprite, position, size);
}

GameObject& WindowTextButton(GameObject& parent, const std::string& name, const std::string& sprite,
                             const std::string& textId, Vector2 position, std::function<void()> action) {
    return TextButton(parent, name, sprite, textId, "", position, std::move(action));
}
