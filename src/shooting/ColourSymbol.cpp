/*
 * Keeps a symbol picture in step with the thing it marks. Each factory builds an object whose
 * picture starts switched off and sets marks, by which LateUpdate picks the follower to run. The
 * follower works out whether the mark shows and in which colour, and hands both to Show, which
 * sets the sprite and switches the picture. The setting reaches them through OnNow, which keeps
 * the last value read from the store.
 */
#include "shooting/ColourSymbol.h"

#include "platform/Assets.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiImage.h"
#include "platform/UiRectTransform.h"
#include "platform/World.h"
#include "rules/Lamp.h"
#include "shooting/Ball.h"
#include "shooting/DrawLine.h"
#include "shooting/LinePoint.h"
#include "shooting/mainscript.h"

namespace {

// Compares by enum order, so the symbol colours must stay consecutive from BLUE to ORANGE.
// SpriteFor relies on the same order for its table index: BLUE gives entry 0.
bool HasSymbol(ItemColor colour) {
    return colour >= ItemColor::BLUE && colour <= ItemColor::ORANGE;
}

// A caged cub keeps its face: the mark goes small into the lower right.
constexpr float kCubMarkScale = 0.5f;
constexpr engine::Vector3 kCubMarkOffset{0.19f, -0.19f, 0};

/// The aim line's last dot that shows, or nullptr.
LinePoint* LastShownDot(const DrawLine& guide) {
    for (const auto* dots : {&guide.pointers2[0], &guide.pointers[0]})
        for (auto it = dots->rbegin(); it != dots->rend(); ++it)
            if (LinePoint* dot = it->Get(); dot && dot->gameObject().activeInHierarchy()) return dot;
    return nullptr;
}

} // namespace

bool ColourSymbol::On(engine::World& world) {
    return world.store().GetInt(kSetting, 0) != 0;
}

std::shared_ptr<const engine::Sprite> ColourSymbol::SpriteFor(engine::World& world, ItemColor colour) {
    static constexpr const char* kSprites[] = {"Sprites/symbol_blue",   "Sprites/symbol_green",
                                               "Sprites/symbol_red",    "Sprites/symbol_violet",
                                               "Sprites/symbol_yellow", "Sprites/symbol_orange"};
    if (!HasSymbol(colour)) return nullptr;
    return world.assets().LoadSprite(kSprites[static_cast<int>(colour) - static_cast<int>(ItemColor::BLUE)]);
}

ColourSymbol& ColourSymbol::AddToBubble(engine::GameObject& bubble) {
    engine::GameObject& mark = bubble.world().CreateGameObject("ColourSymbol", &bubble.transform());
    mark.AddComponent<engine::SpriteRenderer>().setEnabled(false);
    auto& symbol = mark.AddComponent<ColourSymbol>();
    symbol.marks = Marks::Bubble;
    return symbol;
}

ColourSymbol& ColourSymbol::AddToLamp(engine::GameObject& lamp, float size) {
    engine::GameObject& mark = lamp.world().CreateGameObject("ColourSymbol", &lamp.transform());
    auto& image = mark.AddComponent<engine::UiImage>();
    // The mark must not catch touches meant for the lamp beneath it.
    image.raycastTarget = false;
    image.preserveAspect = true;
    image.rectTransform().setSizeDelta({size, size});
    // Lower right, clear of the lamp's picture of its power-up.
    image.rectTransform().setAnchoredPosition({size * 0.55f, -size * 0.55f});
    image.setEnabled(false);
    auto& symbol = mark.AddComponent<ColourSymbol>();
    symbol.marks = Marks::Lamp;
    return symbol;
}

ColourSymbol& ColourSymbol::AddAimEnd(engine::World& world) {
    engine::GameObject& mark = world.CreateGameObject("AimEndSymbol");
    auto& picture = mark.AddComponent<engine::SpriteRenderer>();
    picture.sortingOrder = 45;
    picture.setEnabled(false);
    auto& symbol = mark.AddComponent<ColourSymbol>();
    symbol.marks = Marks::AimEnd;
    return symbol;
}

// storeChangesSeen_ starts with all bits set, so the first call reads the setting instead of
// trusting the initial on_.
bool ColourSymbol::OnNow() {
    std::uint64_t changes = world().store().Changes();
    if (changes != storeChangesSeen_) {
        on_ = On(world());
        storeChangesSeen_ = changes;
    }
    return on_;
}

// Runs after the frame's Update calls, so the aim mark follows dots that DrawLine::Update has just
// placed.
void ColourSymbol::LateUpdate() {
    bool on = OnNow();
    switch (marks) {
    case Marks::Bubble:
        FollowBubble(on);
        break;
    case Marks::Lamp:
        FollowLamp(on);
        break;
    case Marks::AimEnd:
        FollowAimEnd(on);
        break;
    }
}

void ColourSymbol::FollowBubble(bool on) {
    // With the mode off (as most play) nothing about the bubble matters: the mark stays hidden.
    if (!on) {
        // The colour is only a filler here: Show does not use it when hiding.
        if (!SpriteHidden()) Show(false, ItemColor::random);
        return;
    }
    engine::Transform* parent = transform().parent();
    Ball* ball = parent ? parent->gameObject().GetComponent<Ball>() : nullptr;
    auto* body = parent ? parent->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
    const ItemKind* kind = ball && ball->itemKind() ? &*ball->itemKind() : nullptr;
    // A bubble whose own picture is off or empty gets no mark, or the symbol would hang there
    // alone.
    bool marked = kind && body && body->enabled() && body->sprite &&
                  (kind->itemType == ItemTypes::Simple || kind->itemType == ItemTypes::Cub);
    engine::SpriteRenderer* picture = OwnPicture();
    if (marked && picture) {
        bool cub = kind->itemType == ItemTypes::Cub;
        transform().setLocalPosition(cub ? kCubMarkOffset : engine::Vector3{});
        float scale = cub ? kCubMarkScale : 1.0f;
        transform().setLocalScale({scale, scale, 1});
        picture->sortingLayerName = body->sortingLayerName;
        // One above the bubble draws the mark over it. Layer, order and alpha are copied on every
        // visible frame, so the mark follows when the bubble changes layer or fades.
        picture->sortingOrder = body->sortingOrder + 1;
        picture->color.a = body->color.a;
    }
    Show(marked, kind ? kind->color : ItemColor::random);
}

void ColourSymbol::FollowLamp(bool on) {
    engine::Transform* parent = transform().parent();
    Lamp* lamp = parent ? parent->gameObject().GetComponent<Lamp>() : nullptr;
    Show(on && lamp, lamp ? lamp->colorLamp : ItemColor::random);
}

void ColourSymbol::FollowAimEnd(bool on) {
    // The search through the scene is made only with the mode on.
    auto* guide = on ? world().FindObjectOfType<DrawLine>() : nullptr;
    LinePoint* end = guide && !guide->pointsHidden ? LastShownDot(*guide) : nullptr;
    mainscript* controller = mainscript::Instance();
    Ball* loaded = controller ? controller->lauchingBall.Get() : nullptr;
    const ItemKind* kind = loaded && loaded->itemKind() ? &*loaded->itemKind() : nullptr;
    // Without a visible dot the mark stays where it was, and Show hides it.
    if (end) transform().setPosition(end->transform().position());
    Show(end && kind, kind ? kind->color : ItemColor::random);
}

void ColourSymbol::LookUpPictures() {
    picture_ = GetComponent<engine::SpriteRenderer>();
    if (!picture_) image_ = GetComponent<engine::UiImage>();
    // Set even when neither picture is found, so the lookup is not repeated every frame.
    picturesLookedUp_ = true;
}

void ColourSymbol::Show(bool visible, ItemColor colour) {
    // A hidden mark that stays hidden (the mode off, as most play) is left alone.
    if (!visible && SpriteHidden()) return;
    engine::SpriteRenderer* picture = OwnPicture();
    std::shared_ptr<const engine::Sprite> sprite = visible ? SpriteFor(world(), colour) : nullptr;
    if (picture) {
        picture->sprite = sprite;
        // The sprite decides, not `visible`: a request to show a colour that has no symbol also
        // switches the picture off.
        picture->setEnabled(sprite != nullptr);
    } else if (engine::UiImage* image = image_.Get()) {
        image->sprite = sprite;
        image->setEnabled(sprite != nullptr);
    }
}
