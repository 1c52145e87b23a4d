/*
 * Every BackButton polls the key for itself, and ClaimPress decides which one may act on it. The
 * choice follows the drawing order: the frontmost graphic that lies in an answering window names
 * the winner. The winner then holds the other users of the key before it closes its window through
 * the AnimationManager.
 */
#include "ui/BackButton.h"

#include <vector>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/UiDrawList.h"
#include "platform/UiGraphic.h"
#include "platform/World.h"
#include "shooting/mainscript.h"
#include "ui/AnimationManager.h"
#include "ui/Help.h"
#include "ui/MenuManager.h"
#include "ui/Quitting.h"

namespace {

bool AnswersBackKey(const engine::GameObject& object) {
    return object.GetComponent<BackButton>() || object.GetComponent<Help>();
}

// The nearest object at or above `object` that answers the back key.
engine::GameObject* BackKeyWindowOf(engine::GameObject& object) {
    // Starts at the object itself, so a window nested in another one is found before the outer
    // one.
    for (engine::Transform* at = &object.transform(); at; at = at->parent())
        if (AnswersBackKey(at->gameObject())) return &at->gameObject();
    return nullptr;
}

} // namespace

engine::GameObject* BackButton::FrontmostWindow(engine::World& world) {
    // The draw list holds only what is shown, back to front.
    std::vector<engine::UiDrawItem> items = engine::UiDrawList::Collect(world);
    // Walked from the end to meet the front first; graphics outside any answering window are
    // passed over.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (engine::GameObject* window = BackKeyWindowOf(it->graphic->gameObject())) return window;
    return nullptr;
}

bool BackButton::ClaimPress(engine::GameObject& window) {
    MenuManager* menus = MenuManager::Instance();
    // A window that closed on this press has already taken it.
    if (menus && menus->BackPressTaken()) return false;
    if (FrontmostWindow(window.world()) != &window) return false;
    // Marked before the caller closes the window. Otherwise the window beneath would become
    // frontmost and could claim the same press in its own Update.
    if (menus) menus->TakeBackPress();
    return true;
}

void BackButton::HoldOtherBackKeyUsers() {
    if (Quitting* quitting = Quitting::instance())
        quitting->Hold();
    else if (mainscript* controller = mainscript::Instance())
        controller->HoldPausing();
}

void BackButton::Update() {
    if (!world().input().BackPressed() || !ClaimPress(gameObject())) return;
    HoldOtherBackKeyUsers();
    // The press is already claimed here, so it is used up even though the window stays open.
    if (gameObject().name() == "MenuPlay" && BoostWindowOverLevelStart()) return;
    if (manager) manager->CloseMenu();
}

bool BackButton::BoostWindowOverLevelStart() {
    MenuManager* menus = MenuManager::Instance();
    return menus &&
           (MenuManager::IsShown(menus->MenuBoostShop) || MenuManager::IsShown(menus->MenuPurchased) ||
            MenuManager::IsShown(menus->NotEnoughCoins));
}
