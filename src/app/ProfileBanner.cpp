/*
 * Builds the on-screen note and takes it down again. Show makes a root canvas that survives scene
 * loads, puts a panel with the text on it and adds the ProfileBanner that owns the note's
 * lifetime. The note ends in one of two ways, a tap on the panel or the deadline checked in
 * Update, and both destroy the root object with all its children.
 */
#include "app/ProfileBanner.h"

#include "app/GameWindowsKit.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRectTransform.h"
#include "platform/UiText.h"
#include "platform/World.h"

namespace {

// Above every window and banner of every scene: what it says must not be hidden.
constexpr int kNoticeCanvasOrder = windowkit::kWindowCanvasOrder + 100;

engine::GameObject& Panel(engine::World& world, engine::GameObject& canvas, const std::string& words) {
    engine::GameObject& note = world.CreateGameObject("Note", &canvas.transform());
    auto& image = note.AddComponent<engine::UiImage>();
    image.sprite = world.assets().LoadSprite("Sprites/panel");
    image.rectTransform().setSizeDelta({500, 330});
    image.rectTransform().setAnchoredPosition({0, 120});
    engine::GameObject& textObject = world.CreateGameObject("Text", &note.transform());
    auto& text = textObject.AddComponent<engine::UiText>();
    text.rectTransform().Stretch();
    // On a stretched rectangle a negative size is a margin: 500 x 330 less 70 x 60 leaves 430 x
    // 270 for the words.
    text.rectTransform().setSizeDelta({-70, -60});
    text.text = words;
    text.fontSize = 26;
    text.resizeTextForBestFit = true;
    text.resizeTextMaxSize = 26;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.color = engine::Color::FromBytes(110, 60, 20);
    // Lets the tap through to the button on the panel behind.
    text.raycastTarget = false;
    return note;
}

} // namespace

ProfileBanner& ProfileBanner::Show(engine::World& world, const std::string& text) {
    engine::GameObject& canvas = world.CreateGameObject("ProfileNotice");
    canvas.AddComponent<engine::UiCanvas>().sortingOrder = kNoticeCanvasOrder;
    engine::GameObject& note = Panel(world, canvas, text);
    world.DontDestroyOnLoad(canvas);
    auto& banner = canvas.AddComponent<ProfileBanner>();
    // A tap on the note puts it away (and is not a shot).
    note.AddComponent<engine::UiButton>().onClick.Add([banner = engine::Ref<ProfileBanner>(&banner)] {
        if (banner) banner->world().Destroy(banner->gameObject());
    });
    return banner;
}

void ProfileBanner::Start() {
    // Set here rather than in Show, so a caller can still change `seconds` on the returned banner
    // before Start runs.
    hideAt_ = world().time().timeAsDouble() + seconds;
}

void ProfileBanner::Update() {
    if (world().time().timeAsDouble() >= hideAt_) world().Destroy(gameObject());
}
