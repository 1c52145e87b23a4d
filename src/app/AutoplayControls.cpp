/*
 * Turns the bot's choices into pointer presses spread over frames. The public methods check that
 * their control is on offer, draw from the random source where there is a choice, and pass the
 * control to Tap, which presses and keeps the point in lifting_. FinishTap has to run before the
 * next tap begins, because it lifts at that one stored point. A true result means a press was
 * made, and uses_ counts presses rather than what came of them.
 */
#include "app/AutoplayControls.h"

#include <utility>
#include <vector>

#include "board/LevelEditorBase.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/UiButton.h"
#include "platform/UiRectTransform.h"
#include "platform/World.h"
#include "progress/InitScript.h"
#include "rules/GameEvent.h"
#include "rules/Lamp.h"
#include "shooting/Ball.h"
#include "shooting/mainscript.h"
#include "ui/Boost.h"
#include "ui/BoostShop.h"
#include "ui/ButtonMy.h"
#include "ui/MenuManager.h"

namespace {

// How often a run that can use a feature does: the seed decides each time.
constexpr int kBuysMovesOneIn = 4; // 3 in 4 buy the moves they can pay for
constexpr int kTapsLampOneIn = 2;
constexpr int kOpensBoostOneIn = 6; // shots before which a boost is opened

// Null for a hidden window as well as for a path not found; Tap takes null and returns false, so
// callers pass the result straight on.
engine::GameObject* Child(const MenuManager::Window& window, const char* path) {
    engine::Transform* found = MenuManager::IsShown(window) ? window->transform().Find(path) : nullptr;
    return found ? &found->gameObject() : nullptr;
}

/// The boost window while it offers something (not while it closes after a purchase).
BoostShop* OpenShop() {
    MenuManager* menus = MenuManager::Instance();
    if (!menus || !MenuManager::IsShown(menus->MenuBoostShop)) return nullptr;
    BoostShop* shop = menus->MenuBoostShop->GetComponent<BoostShop>();
    return shop && shop->boostIsSet ? shop : nullptr;
}

} // namespace

template <class T> std::vector<T*> AutoplayControls::Shown() const {
    std::vector<T*> out;
    for (engine::Component* c : world_.LiveList<T>())
        if (!c->gameObject().destroying()) out.push_back(static_cast<T*>(c));
    return out;
}

bool AutoplayControls::OneIn(int in) {
    // The draw runs from 0 to in - 1, so with 4 only the 0 of 0, 1, 2, 3 gives true.
    return random_.Range(0, in) == 0;
}

bool AutoplayControls::Tap(engine::GameObject* control) {
    auto* rect =
        control && control->activeInHierarchy() ? control->GetComponent<engine::UiRectTransform>() : nullptr;
    if (!rect) return false;
    engine::Vector2 point = rect->ScreenRect().center();
    world_.input().MouseMove(point);
    world_.input().MouseDown(point);
    lifting_ = point;
    return true;
}

// After one Tap, the first call lifts and returns true, the second clears waiting_ and returns
// true, and the third returns false.
bool AutoplayControls::FinishTap() {
    if (lifting_) {
        world_.input().MouseUp(*lifting_);
        lifting_.reset();
        // The release reaches the control in the next frame; only then does it act.
        waiting_ = true;
        return true;
    }
    return std::exchange(waiting_, false);
}

// Whichever tutorial window is up: the level's or a feature's.
bool AutoplayControls::AnswerTutorial() {
    MenuManager* menus = MenuManager::Instance();
    engine::GameObject* shown = menus ? menus->ShownTutorialWindow() : nullptr;
    engine::Transform* ok = shown ? shown->transform().Find("Panel/Ok") : nullptr;
    return ok && Tap(&ok->gameObject());
}

bool AutoplayControls::AnswerOffer() {
    BoostShop* shop = OpenShop();
    if (!shop || shop->boostType != BoostType::ExtraMoves || GameEvent::Status() != GameState::PreFailed)
        return false;
    // Gems are compared first, so a run that cannot pay makes no draw. A draw of 0 declines, hence
    // three buyers in four.
    bool buys = InitScript::Gems >= shop->Price() && !OneIn(kBuysMovesOneIn);
    MenuManager* menus = MenuManager::Instance();
    bool tapped = Tap(Child(menus->MenuBoostShop, buys ? "Panel/Buy" : "Panel/Close"));
    if (tapped && buys) ++uses_.movesBought;
    return tapped;
}

bool AutoplayControls::AnswerBoostWindow() {
    BoostShop* shop = OpenShop();
    // Extra moves belong to AnswerOffer, which also requires the PreFailed state; here a purchase
    // depends on gems alone, with no draw.
    if (!shop || shop->boostType == BoostType::ExtraMoves) return false;
    bool buys = InitScript::Gems >= shop->Price();
    bool tapped = Tap(Child(MenuManager::Instance()->MenuBoostShop, buys ? "Panel/Buy" : "Panel/Close"));
    if (tapped && buys) ++uses_.boostsBought;
    return tapped;
}

bool AutoplayControls::OpenBoost() {
    // Outside play the test stops before the draw, so the random sequence does not advance.
    if (!GameEvent::Playing() || !OneIn(kOpensBoostOneIn)) return false;
    std::vector<Boost*> buttons;
    for (Boost* boost : Shown<Boost>())
        if (boost->GetComponent<engine::UiButton>() && boost->boostType != BoostType::ExtraMoves)
            buttons.push_back(boost);
    if (buttons.empty()) return false;
    // The upper bound is exclusive, so the draw is a valid index; the list must not be empty here.
    Boost* chosen = buttons[static_cast<size_t>(random_.Range(0, static_cast<int>(buttons.size())))];
    return Tap(&chosen->gameObject());
}

bool AutoplayControls::AnswerPurchase() {
    MenuManager* menus = MenuManager::Instance();
    return menus && Tap(Child(menus->MenuPurchased, "Panel/Ok"));
}

bool AutoplayControls::TapFullLamp() {
    mainscript* controller = mainscript::Instance();
    Ball* loaded = controller ? controller->lauchingBall.Get() : nullptr;
    // A launcher bubble that already has a power-up or colour boost leaves the lamps for a later
    // shot.
    if (!loaded || loaded->powerUp != Powerups::NONE || loaded->colorBoost) return false;
    // Each full lamp gets its own draw until one is tapped; lamps that are not full use none.
    for (Lamp* lamp : Shown<Lamp>())
        if (lamp->FillAmount() >= 1.0f && OneIn(kTapsLampOneIn) && Tap(&lamp->gameObject())) {
            ++uses_.lamps;
            return true;
        }
    return false;
}

bool AutoplayControls::TapSwap() {
    if (!Tap(world_.Find(ButtonMy::kSwapName))) return false;
    ++uses_.swaps;
    return true;
}
