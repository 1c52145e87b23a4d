/*
 * Supplies the parts that windows are made of: elements, pictures, labels, buttons, framed panels
 * and the components that run them. Larger parts are built from smaller ones: Element makes a
 * placed child, Picture and Label dress it, Button adds the tap, and Frame joins cover, panel and
 * title. Children draw in the order they are made, so backgrounds have to come first. Rect,
 * Manage, CloseByBackKey and GiveCanvas reuse a component that is already there, while the calls
 * that build parts add new ones each time.
 */
#include "app/GameWindowsKit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TextMeasure.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiOutline.h"
#include "platform/UiRectTransform.h"
#include "platform/UiShadow.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "text/LanguagePack.h"
#include "ui/AnimationManager.h"
#include "ui/BackButton.h"
#include "ui/IconLabel.h"

namespace windowkit {

const engine::Color kCream{1.0f, 0.97f, 0.88f, 1};
const engine::Color kGold{1.0f, 0.84f, 0.25f, 1};
const engine::Color kInk{0.36f, 0.2f, 0.1f, 1};

namespace {

const engine::Color kDim{0.02f, 0.03f, 0.1f, 0.65f};
constexpr Vector2 kCloseInset{18, 18};
constexpr float kCloseSize = 76;
// Where the band of the title ribbon lies in its header.
constexpr Vector2 kTitleCentre{0, 5};
// Space between an icon and its caption on a button.
constexpr float kIconGap = 12;

// A picture of one colour. The colour, see-through part included, lives in the pixels: not every
// renderer blends a translucent tint.
std::shared_ptr<const engine::Sprite> FlatSprite(engine::Color color) {
    // Clamps before scaling, so a value outside 0 to 1 cannot wrap around in the byte: 0.65 gives
    // 165.75, rounded to 166, and 1.5 gives 255.
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    const std::uint32_t pixel =
        engine::Sprite::Pack(byte(color.r), byte(color.g), byte(color.b), byte(color.a));
    return std::make_shared<engine::Sprite>("flat", 2, 2, std::vector<std::uint32_t>(4, pixel));
}

// Widest line of the label as it is drawn now.
float DrawnWidth(const engine::UiText& label) {
    // Depends on the label's current overflow mode, so set the mode before asking. A label without
    // lines gives 0.
    float widest = 0;
    for (const auto& line : label.ComputeLayout().lines)
        widest = std::max(widest, line.width);
    return widest;
}

} // namespace

// Tries the label without wrapping, measures it and turns wrapping back on if it is wider than its
// box: a 330 wide line in a 312 box wraps. The 0.01 absorbs rounding for text that just fits. The
// choice holds for the text, size and box of the moment, so set those first.
void PreferOneLine(engine::UiText& label) {
    label.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    if (DrawnWidth(label) > label.rectTransform().size().x + 0.01f)
        label.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
}

std::string Text(const std::string& id) {
    return QuillonGames::LanguagePack::GetTranslatedString(id);
}

// Adds the transform when it is missing, so callers can use it on any object without checking.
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
    // Made with no size of its own because Stretch then fits it to the window. Call Dim before
    // adding the window's other parts, or the cover is drawn over them.
    GameObject& cover = Element(window, "Dim", {0, 0}, {0, 0});
    Rect(cover).Stretch();
    cover.AddComponent<engine::UiImage>().sprite = FlatSprite(color);
}

engine::UiImage& Picture(GameObject& object, const std::string& sprite) {
    auto& image = object.AddComponent<engine::UiImage>();
    // An empty name leaves the image without a sprite, for pictures whose sprite is set later.
    if (!sprite.empty()) image.sprite = object.world().assets().LoadSprite("Sprites/" + sprite);
    // Keeping the proportions is the default here; callers switch it off for panels, ribbons and
    // button faces, which have to fill their box.
    image.preserveAspect = true;
    return image;
}

engine::UiImage& Picture(GameObject& parent, const std::string& name, const std::string& sprite,
                         Vector2 position, Vector2 size) {
    engine::UiImage& image = Picture(Element(parent, name, position, size), sprite);
    // Lets taps through to what lies beneath, such as the button under its icon. The overload
    // above leaves this setting alone, which is why Button uses that one for its face.
    image.raycastTarget = false;
    return image;
}

engine::UiImage& Glyph(GameObject& parent, const std::string& name, const std::string& icon, Vector2 position,
                       float size) {
    engine::UiImage& image = Picture(parent, name, icon, position, {size, size});
    image.color = kInk;
    return image;
}

// Big labels carry a dark outline and a soft drop shadow so they read over any background.
engine::UiText& Label(GameObject& parent, const std::string& name, const std::string& text, int size,
                      Vector2 position, Vector2 box, engine::Color color) {
    GameObject& object = Element(parent, name, position, box);
    auto& label = object.AddComponent<engine::UiText>();
    label.text = text;
    label.fontSize = size;
    label.resizeTextForBestFit = true;
    // Text too long for its box shrinks to half its size at the least: a 48 label may go down to
    // 24. The division drops fractions, so 35 gives 17.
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
    auto& button = object.AddComponent<engine::UiButton>();
    // An empty function is not registered, so a button may be made without an action and get one
    // later through onClick.
    if (action) button.onClick.Add(std::move(action));
    return object;
}

GameObject& TextButton(GameObject& parent, const std::string& name, const std::string& sprite,
                       const std::string& textId, const std::string& icon, Vector2 position,
                       std::function<void()> action, Vector2 size) {
    GameObject& button = Button(parent, name, sprite, position, size, std::move(action));
    // For a 300 by 90 button with an icon, the icon is 49.5 high and the caption gets 300 - 44 -
    // 61.5 = 194.5; without an icon it gets 256. The caption size is 36 there, and from a height
    // of 95 upwards it stays at 38.
    const float iconSize = icon.empty() ? 0 : size.y * 0.55f;
    const float room = size.x - 44 - (icon.empty() ? 0 : iconSize + kIconGap);
    // Captions keep to one line; they shrink with the button's height.
    const int captionSize = std::min(38, static_cast<int>(size.y * 0.4f));
    engine::UiText& caption =
        Label(button, "Text", Text(textId), captionSize, {0, 4}, {room, size.y * 0.75f});
    // Wrapping is settled before the icon is paired with the caption, so the pair is laid out with
    // the final line breaks.
    PreferOneLine(caption);
    if (!icon.empty())
        CentreTogether(Picture(button, "Icon", icon, {0, 4}, {iconSize, iconSize}), caption, kIconGap, 0);
    return button;
}

// The IconLabel lives on the icon's object, so call this once for each pair. Its fields must all
// be set before Layout runs. The callers give both parts the same parent, so that centreX means
// the same for each.
void CentreTogether(engine::UiImage& icon, engine::UiText& label, float gap, float centreX) {
    auto& pair = icon.gameObject().AddComponent<IconLabel>();
    pair.icon = icon;
    pair.label = label;
    pair.gap = gap;
    pair.centreX = centreX;
    pair.Layout();
}

GameObject& RoundButton(GameObject& parent, const std::string& name, const std::string& icon,
                        Vector2 position, float size, std::function<void()> action) {
    GameObject& button = Button(parent, name, "button_round", position, {size, size}, std::move(action));
    // The icon takes about half of the button and sits slightly above the centre: on a size of 76
    // it is 39.5 wide and 2.3 up.
    Picture(button, "Icon", icon, {0, size * 0.03f}, {size * 0.52f, size * 0.52f});
    return button;
}

std::function<void()> OnWindow(GameObject& window, void (AnimationManager::*operation)()) {
    // The manager is looked up when the handler runs, not when it is made. Builders can therefore
    // create their buttons first and call Manage at the end. If the window or its manager is gone,
    // the tap does nothing.
    return [ref = engine::Ref<GameObject>(&window), operation] {
        if (!ref) return;
        if (auto* manager = ref->GetComponent<AnimationManager>()) (manager->*operation)();
    };
}

AnimationManager& Manage(GameObject& window) {
    if (auto* manager = window.GetComponent<AnimationManager>()) return *manager;
    return window.AddComponent<AnimationManager>();
}

void CloseByBackKey(GameObject& window) {
    // A BackButton that is already there is kept and only pointed at the window's manager, which
    // Manage creates if needed.
    auto* back = window.GetComponent<BackButton>();
    if (!back) back = &window.AddComponent<BackButton>();
    back->manager = &Manage(window);
}

GameObject& Panel(GameObject& window, Vector2 panelSize) {
    // The order sets the drawing: the cover goes over the whole window first, then the panel on
    // top of it.
    Rect(window).Stretch();
    Dim(window, kDim);
    GameObject& panel = Element(window, "Panel", {0, -10}, panelSize);
    Picture(panel, "panel").preserveAspect = false;
    return panel;
}

GameObject& Frame(GameObject& window, const std::string& titleId, Vector2 panelSize) {
    GameObject& panel = Panel(window, panelSize);
    // The ribbon straddles the panel's upper edge and sticks out 20 on each side: a 440 by 620
    // panel gets a 480 wide header 300 above its centre.
    GameObject& header = Element(panel, "Header", {0, panelSize.y / 2 - 10}, {panelSize.x + 40, 110});
    Picture(header, "panel_header").preserveAspect = false;
    // The title stays on the ribbon's band, clear of the close button in the corner.
    const float width = panelSize.x - 2 * (kCloseInset.x + kCloseSize / 2 + 8);
    PreferOneLine(
        Label(header, "Title", titleId.empty() ? "" : Text(titleId), 48, kTitleCentre, {width, 64}, kGold));
    return panel;
}

engine::UiText* Title(GameObject& panel) {
    // The path repeats the names given in Frame, so rename them together. A window made with Panel
    // alone has no header and gives null.
    engine::Transform* title = panel.transform().Find("Header/Title");
    return title ? title->gameObject().GetComponent<engine::UiText>() : nullptr;
}

GameObject& CloseButton(GameObject& window, GameObject& panel) {
    // Half the panel's size is its upper right corner seen from the centre, and the inset pulls
    // the button in: 440 by 620 gives (202, 292). This needs a panel with a set size, not a
    // stretched one.
    Vector2 corner = Rect(panel).sizeDelta() * 0.5f - kCloseInset;
    return RoundButton(panel, "Close", "icon_close", corner, kCloseSize,
                       OnWindow(window, &AnimationManager::CloseMenu));
}

GameObject* Child(GameObject& parent, const std::string& path) {
    engine::Transform* child = parent.transform().Find(path);
    // Logs every miss, so use it for objects the scene must have and plain Find for optional ones.
    if (!child) engine::Log::Error("Window not in the scene: " + path);
    return child ? &child->gameObject() : nullptr;
}

void BringToFront(GameObject& window, GameObject& parent) {
    // Detaching and attaching again puts the window last among the children, where it draws over
    // its siblings.
    window.transform().SetParent(nullptr, false);
    window.transform().SetParent(&parent.transform(), false);
}

void GiveCanvas(GameObject& object, int order) {
    auto* canvas = object.GetComponent<engine::UiCanvas>();
    if (!canvas) canvas = &object.AddComponent<engine::UiCanvas>();
    canvas->sortingOrder = order;
    // Called for its side effect: it makes sure that the canvas object has a rect transform for
    // its children to lie in.
    Rect(object);
}

} // namespace windowkit
