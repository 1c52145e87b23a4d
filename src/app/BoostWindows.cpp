/*
 * Builds the boost shop, the purchase confirmation, the level-start boost tray and the gem balance
 * by hanging elements and components on objects. A small table supplies the name, picture and text
 * id of a boost, and the type is the index into it and into the price table. Builders create the
 * visible parts first, then hand their addresses to the component that drives them, and bind
 * clicks through weak references. OpenBoostWindow relies on what the builders attached: it tells
 * the windows apart by their components and reaches the shop through the Boost buttons.
 */
#include "app/BoostWindows.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/GameWindows.h"
#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRectTransform.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "progress/InitScript.h"
#include "progress/LevelReachedEventArgs.h"
#include "rules/Counter.h"
#include "text/LangLabel.h"
#include "ui/AnimationManager.h"
#include "ui/Boost.h"
#include "ui/BoostShop.h"
#include "ui/MenuManager.h"
#include "ui/PriceLocalisation.h"
#include "ui/PurchasedMenu.h"

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr int kMapGemsCanvasOrder = 5;

// One row of the table below. The icon is a sprite name without its "Sprites/" folder, which
// SpriteOf adds, and the description is a text id, not the text shown.
struct BoostLook {
    const char* name;
    const char* icon;
    const char* description;
};

// By BoostType.
constexpr std::array<BoostLook, 4> kLooks = {{
    {"BoostSwitch", "boost_switch", "TID_BOOST_SWITCH_DESC"},
    {"BoostRainbow", "ball_rainbow", "TID_BOOST_RAINBOW_DESC"},
    {"BoostAim", "boost_aim", "TID_BOOST_AIM_DESC"},
    {"BoostMoves", "icon_moves", "TID_EXTRA_MOVES_DESC"},
}};

// The type is used as an index with no range check, so it must lie within 0 to 3, and the rows
// must stay in the enum's order.
const BoostLook& LookOf(BoostType type) {
    return kLooks[static_cast<size_t>(type)];
}

std::shared_ptr<const engine::Sprite> SpriteOf(engine::World& world, const std::string& name) {
    return world.assets().LoadSprite("Sprites/" + name);
}

// Binds a member function as a click handler. The handler holds a Ref rather than a plain
// reference and tests it at the click, so a click does nothing once the Ref is empty.
template <class T> std::function<void()> Call(T& target, void (T::*operation)()) {
    return [ref = engine::Ref<T>(&target), operation] {
        if (ref) (ref.Get()->*operation)();
    };
}

// The pill that prices and balances are written on, as the face of `object` itself.
void Pill(GameObject& object) {
    auto& face = object.AddComponent<engine::UiImage>();
    face.sprite = SpriteOf(object.world(), "pill");
    face.raycastTarget = false;
}

// The extra moves' picture carries the number of moves the offer adds.
void ExtraMovesBadge(BoostShop& shop, GameObject& holder) {
    GameObject& badge = WindowElement(holder, "ExtraMovesBadge", {84, -30}, {56, 34});
    Pill(badge);
    WindowLabel(badge, "FailedExtraMoves", "+0", 22, {0, 1}, {48, 28}).gameObject().AddComponent<Counter>();
    shop.extraMovesOnly.emplace_back(&badge);
}

// A label that shows the translation of `textId` once the language pack is there.
engine::UiText& Caption(GameObject& parent, const std::string& name, const std::string& textId, int size,
                        Vector2 position, Vector2 box) {
    // The label starts empty because the string is a text id for LangLabel, not something to show
    // as it is.
    engine::UiText& label = WindowLabel(parent, name, "", size, position, box);
    label.gameObject().AddComponent<QuillonGames::LangLabel>().stringID = textId;
    return label;
}

// The boost pictures are light glyphs; a round face behind them keeps them readable on a panel.
void Backdrop(GameObject& holder, float size) {
    WindowPicture(holder, "Backdrop", "button_round", {0, 0}, {size, size});
}

} // namespace

void BuildBoostShopWindow(GameObject& window) {
    engine::World& world = window.world();
    GameObject& panel = WindowFrame(window, "TID_EXTRA_MOVES_TITLE", {460, 580});
    WindowCloseButton(window, panel);
    auto& shop = window.AddComponent<BoostShop>();
    // The title comes from inside the frame, so WindowFrame must have run and must provide
    // "Header/Title"; neither lookup is tested for null.
    shop.header = panel.transform().Find("Header/Title")->gameObject().GetComponent<engine::UiText>();
    // Icons, descriptions and prices share the BoostType index, so a new boost needs its row in
    // both tables.
    for (size_t i = 0; i < kLooks.size(); ++i) {
        shop.icons[i] = SpriteOf(world, kLooks[i].icon);
        shop.descriptionsIds[i] = kLooks[i].description;
    }
    // Unlike the arrays above, these are two titles, not one per boost type.
    shop.headersIds = {"TID_BOOST_TITLE", "TID_EXTRA_MOVES_TITLE"};
    shop.prices = kBoostPrices;
    // The picture keeps its own size; its holder scales it up to the space it has.
    GameObject& holder = WindowElement(panel, "IconHolder", {0, 150}, {96, 96});
    // Children scale with the holder: the 96-unit icon shows at about 134 and its 100-unit
    // backdrop at 140, leaving a thin rim. The extra-moves badge grows by the same factor.
    holder.transform().setLocalScale({1.4f, 1.4f, 1});
    Backdrop(holder, 100);
    shop.icon = &WindowPicture(holder, "Icon", "icon_moves", {0, 0}, {96, 96});
    ExtraMovesBadge(shop, holder);
    shop.description = &WindowLabel(panel, "Description", "", 30, {0, 22}, {390, 100});
    WindowPicture(panel, "PriceIcon", "icon_gem", {-30, -65}, {56, 56});
    shop.price = &WindowLabel(panel, "Price", "0", 44, {60, -65}, {110, 60});
    shop.price->alignment = engine::TextAnchor::MiddleLeft;
    shop.price->color = {1.0f, 0.84f, 0.25f, 1};
    WindowTextButton(panel, "Buy", "button_green", "TID_BUY", {0, -150}, Call(shop, &BoostShop::BuyBoost),
                     "icon_gem");
    GemBalance(panel, {0, -243}, 40);
    // The window's own Boost stands for the extra-moves offer; OpenBoostWindow picks it up from
    // here.
    window.AddComponent<Boost>().boostType = BoostType::ExtraMoves;
    window.AddComponent<AnimationManager>();
}

void BuildPurchasedWindow(GameObject& window) {
    engine::World& world = window.world();
    GameObject& panel = WindowFrame(window, "TID_PURCHASED", {440, 560});
    WindowCloseButton(window, panel);
    auto& confirmation = window.AddComponent<PurchasedMenu>();
    // Both lists grow in one pass, so the same position in each describes the same boost. That
    // position follows the order written here, and extra moves are left out.
    for (BoostType type :
         {BoostType::ColorBallBoost, BoostType::AimBoost, BoostType::ExtraSwitchBallsBoost}) {
        confirmation.sprites.push_back(SpriteOf(world, LookOf(type).icon));
        confirmation.ids.emplace_back(LookOf(type).description);
    }
    GameObject& holder = WindowElement(panel, "IconHolder", {0, 90}, {96, 96});
    Backdrop(holder, 200);
    confirmation.icon = &WindowPicture(holder, "Icon", "ball_rainbow", {0, 0}, {96, 96});
    // The boost's line may take three lines in the longer languages.
    confirmation.text = &WindowLabel(panel, "Text", "", 30, {0, -75}, {400, 110});
    // The manager is created before the button because the button's handler needs its address.
    auto& manager = window.AddComponent<AnimationManager>();
    WindowTextButton(panel, "Ok", "button_orange", "TID_OK", {0, -205},
                     Call(manager, &AnimationManager::CloseMenu));
}

// Answers whether the window is one of the two handled here. It is also false without a
// MenuManager, since that is what shows the menus.
bool OpenBoostWindow(engine::World& world, GameObject& window) {
    MenuManager* menus = MenuManager::Instance();
    if (!menus) return false;
    if (window.GetComponent<PurchasedMenu>()) {
        menus->ShowPurchased(BoostType::AimBoost);
        return true;
    }
    auto* offer = window.GetComponent<Boost>();
    if (!window.GetComponent<BoostShop>() || !offer) return false;
    // On the map the boost buttons are on the level-start window, which opens first.
    if (menus->MenuPlay && !MenuManager::IsShown(menus->MenuPlay) && InitScript::Instance())
        InitScript::Instance()->OnLevelClicked(LevelReachedEventArgs(1));
    // The window's own Boost is of type ExtraMoves, so this search passes over it and clicks the
    // aim buttons.
    for (Boost* button : world.FindObjectsOfType<Boost>())
        if (button->boostType == BoostType::AimBoost) button->OnClickBoost();
    // A level that is not in play offers its extra moves instead.
    if (!MenuManager::IsShown(menus->MenuBoostShop)) offer->OnClickBoost();
    return true;
}

GameObject& BoostButton(GameObject& row, BoostType type, Vector2 position, float size) {
    const BoostLook& look = LookOf(type);
    GameObject& button = WindowElement(row, look.name, position, {size, size});
    // The button stays inactive until its type, mark and click handler are set, so it never
    // becomes active half built.
    button.SetActive(false);
    auto& face = button.AddComponent<engine::UiImage>();
    face.sprite = SpriteOf(row.world(), "button_round");
    WindowPicture(button, "Icon", look.icon, {0, size * 0.03f}, Vector2{size, size} * 0.66f);
    GameObject& check = WindowPicture(button, "Check", "boost_check", Vector2{size, size} * 0.36f,
                                      Vector2{size, size} * 0.42f)
                            .gameObject();
    check.SetActive(false);
    // Measures are shares of the button's size. At size 80 the pill is 73.6 by 25.6, centred 41.6
    // below the middle, so it straddles the button's lower edge at 40.
    GameObject& pill =
        WindowElement(button, "Price", {0, -size * 0.52f}, Vector2{size * 0.92f, size * 0.32f});
    Pill(pill);
    WindowPicture(pill, "Gem", "icon_gem", {-size * 0.26f, 0}, Vector2{size, size} * 0.26f);
    engine::UiText& price =
        WindowLabel(pill, "Text", std::to_string(kBoostPrices[static_cast<size_t>(type)]),
                    static_cast<int>(size * 0.24f), {size * 0.1f, 1}, {size * 0.5f, size * 0.3f});
    // The first button on a row adds the component and later ones find it, so the labels gather
    // there in the order the buttons are built.
    auto* prices = row.GetComponent<PriceLocalisation>();
    if (!prices) prices = &row.AddComponent<PriceLocalisation>();
    prices->prices.emplace_back(&price);
    auto& boost = button.AddComponent<Boost>();
    boost.boostType = type;
    boost.check = &check;
    button.AddComponent<engine::UiButton>().onClick.Add(Call(boost, &Boost::OnClickBoost));
    button.SetActive(true);
    return button;
}

// Everything follows from the height. At 40 the pill is 116 wide, the 38-unit gem is centred at
// -40, and the label is 64 wide, centred at 14 with text size 24, so the two do not overlap.
GameObject& GemBalance(GameObject& parent, Vector2 position, float height) {
    Vector2 size{height * 2.9f, height};
    GameObject& badge = WindowElement(parent, "GemBalance", position, size);
    Pill(badge);
    WindowPicture(badge, "Gem", "icon_gem", {-size.x / 2 + height * 0.45f, 0},
                  Vector2{height, height} * 0.95f);
    engine::UiText& gems = WindowLabel(badge, "Gems", "0", static_cast<int>(height * 0.62f),
                                       {height * 0.35f, 1}, {size.x - height * 1.3f, height * 0.9f});
    gems.gameObject().AddComponent<Counter>();
    return badge;
}

void AddLevelStartBoosts(GameObject& window) {
    GameObject& tray = WindowElement(window, "Boosts", {0, -352}, {420, 150});
    // The panel picture has to stretch to the tray's shape, so its own proportions are given up.
    WindowPicture(tray, "Tray", "panel", {0, 0}, {420, 150}).preserveAspect = false;
    Caption(tray, "Caption", "TID_BOOST_TITLE", 28, {-75, 53}, {250, 34});
    // Only the boosts that last the level: a rainbow bubble needs a launcher to stand in.
    BoostButton(tray, BoostType::ExtraSwitchBallsBoost, {-135, -8}, 80);
    BoostButton(tray, BoostType::AimBoost, {-15, -8}, 80);
    GemBalance(tray, {125, -8}, 44);
}

void BuildMapGemBalance(engine::World& world) {
    GameObject& canvasObject = world.CreateGameObject("GemsCanvas");
    canvasObject.AddComponent<engine::UiCanvas>().sortingOrder = kMapGemsCanvasOrder;
    canvasObject.AddComponent<engine::UiRectTransform>();
    GameObject& badge = GemBalance(canvasObject, {0, 0}, 48);
    engine::UiRectTransform& rect = *badge.GetComponent<engine::UiRectTransform>();
    rect.setAnchors({0, 1}, {0, 1});
    // Half the badge is 48 * 2.9 / 2 = 69.6 wide and 24 high, so with a centred pivot it keeps 14
    // units from both edges. These numbers must change together with the height of 48 passed
    // above.
    rect.setAnchoredPosition({14 + 48 * 1.45f, -14 - 24});
}
