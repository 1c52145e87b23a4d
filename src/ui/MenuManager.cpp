/*
 * Opens windows in answer to game status changes and to direct calls from other code. The status
 * handler is subscribed while the component is enabled, and the windows it opens go through Show,
 * which logs a reference that is not set. Map input is blocked at once but given back after a
 * delay, with pendingEnable_ letting a later call cancel the earlier one. The back key is shared
 * through a frame number that marks a press as taken.
 */
#include "ui/MenuManager.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "progress/LevelsMap.h"
#include "progress/MapCamera.h"
#include "rules/GameEvent.h"
#include "ui/Boost.h"
#include "ui/PurchasedMenu.h"
#include "ui/SoundBase.h"

engine::Ref<MenuManager> MenuManager::instance_;
std::function<void()> MenuManager::OnMenuLeadboard;

void MenuManager::Awake() {
    instance_ = this;
    inMapScene = world().ActiveSceneName() == "map";
    if (!inMapScene) return;
    if (engine::Camera* camera = world().mainCamera())
        mapCamera = camera->gameObject().GetComponent<MapCamera>();
}

void MenuManager::OnEnable() {
    // The handler keeps a reference and tests it on each call, rather than relying on a bare
    // pointer to a manager that may be gone.
    statusSubscription_ = GameEvent::OnStatus.Add([self = engine::Ref<MenuManager>(this)](GameState status) {
        if (self) self->OnStatusChanged(status);
    });
}

void MenuManager::OnDisable() {
    GameEvent::OnStatus.Remove(statusSubscription_);
}

void MenuManager::OnDestroy() {
    // A newer manager may already have put itself here in Awake; destroying the old one must not
    // clear that.
    if (instance_.Get() == this) instance_.Reset();
}

void MenuManager::Show(const Window& window, const char* what) {
    if (!window) {
        engine::Log::Error(std::string("Window not in the scene: ") + what);
        return;
    }
    window->SetActive(true);
}

void MenuManager::Hide(const Window& window) {
    if (window) window->SetActive(false);
}

bool MenuManager::IsShown(const Window& window) {
    return window && window->activeSelf();
}

void MenuManager::PlayClick() {
    if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(sound->click);
}

void MenuManager::OnStatusChanged(GameState status) {
    switch (status) {
    case GameState::PlayMenu:
        Show(MenuPlay, "MenuPlay");
        if (OnMenuLeadboard) {
            OnMenuLeadboard();
            BlockInteractionWithMap();
        }
        break;
    case GameState::GameOver:
        Show(MenuFailed, "MenuFailed");
        if (OnMenuLeadboard) OnMenuLeadboard();
        break;
    case GameState::PreFailed:
        // Once the failed window is up, the offer of extra moves is no longer made.
        if (IsShown(MenuFailed)) break;
        OfferExtraMoves();
        break;
    case GameState::Pause:
        Hide(PrePlayBanner);
        Show(MenuPause, "MenuPause");
        PlayClick();
        break;
    case GameState::WinMenu:
        Show(MenuWin, "MenuWin");
        if (OnMenuLeadboard) OnMenuLeadboard();
        break;
    case GameState::PrePlayBanner:
        Show(PrePlayBanner, "PrePlayBanner");
        break;
    default:
        break;
    }
}

void MenuManager::OfferExtraMoves() {
    engine::Log::Warning("Opening the boost window for extra moves");
    Boost* boost = MenuBoostShop ? MenuBoostShop->GetComponent<Boost>() : nullptr;
    // Set before the window is shown, so anything that runs on showing already finds ExtraMoves.
    if (boost) boost->boostType = BoostType::ExtraMoves;
    Show(MenuBoostShop, "BoostShop");
    if (boost) boost->OnClickBoost();
}

// Camera movement and level clicks are switched together; either one may be absent and is then
// skipped.
void MenuManager::SetMapBlocked(bool blocked) {
    // The map's camera may be made after its windows.
    if (!mapCamera) mapCamera = world().FindObjectOfType<MapCamera>();
    if (mapCamera) mapCamera->blockMoving = blocked;
    if (LevelsMap* map = LevelsMap::Instance()) map->IsClickEnabled = !blocked;
}

void MenuManager::BlockInteractionWithMap() {
    if (!inMapScene) return;
    engine::Log::Warning("Blocked interaction with the map");
    // Without this, a return of input requested 0.05 s ago would still fire 0.05 s from now and
    // undo the block.
    StopCoroutine(pendingEnable_);
    SetMapBlocked(true);
}

void MenuManager::EnableInteractionWithMap() {
    // A repeated call restarts the wait: calls at 0 and 0.06 s give the input back once, at about
    // 0.16 s.
    StopCoroutine(pendingEnable_);
    pendingEnable_ = StartCoroutine(EnableAfterDelay());
}

engine::Routine MenuManager::EnableAfterDelay() {
    co_await engine::WaitForSeconds{0.1f};
    if (!inMapScene) co_return;
    engine::Log::Warning("Enabled interaction with the map");
    SetMapBlocked(false);
}

void MenuManager::ShowPurchased(BoostType type) {
    if (type == BoostType::ExtraMoves) return;
    Show(MenuPurchased, "Purchased");
    if (auto* confirmation = MenuPurchased ? MenuPurchased->GetComponent<PurchasedMenu>() : nullptr)
        confirmation->SetIconSprite(type);
}

// The table stores which field to use, not a window, so a single static copy serves every manager.
// A new tutorial window needs an entry here to be opened by name or found as shown.
const std::map<std::string, MenuManager::Window MenuManager::*>& MenuManager::TutorialWindows() {
    static const std::map<std::string, Window MenuManager::*> windows = {
        {"MenuTutorial", &MenuManager::MenuTutorial},
        {"MenuFireTutorial", &MenuManager::MenuFireTutorial},
        {"MenuWaterTutorial", &MenuManager::MenuWaterTutorial},
        {"MenuTripleTutorial", &MenuManager::MenuTripleTutorial},
        {"MenuGrowTutorial", &MenuManager::MenuGrowTutorial},
        {"MenuRockTutorial", &MenuManager::MenuRockTutorial},
        {"MenuFrozenTutorial", &MenuManager::MenuFrozenTutorial},
        {"MenuWoodTutorial", &MenuManager::MenuWoodTutorial},
        {"MenuFireBallTutorial", &MenuManager::MenuFireBallTutorial},
        {"MenuGrowBallTutorial", &MenuManager::MenuGrowBallTutorial},
        {"MenuWaterBallTutorial", &MenuManager::MenuWaterBallTutorial},
    };
    return windows;
}

bool MenuManager::ShowTutorialWindow(const std::string& name) {
    auto it = TutorialWindows().find(name);
    if (it == TutorialWindows().end()) return false;
    // The result says only that the name is known: a listed window that the scene lacks is logged
    // and still gives true.
    Show(this->*(it->second), name.c_str());
    return true;
}

engine::GameObject* MenuManager::ShownTutorialWindow() const {
    // The map is sorted by name, so if two windows were up, MenuFireBallTutorial would be returned
    // before MenuFireTutorial.
    for (const auto& [name, window] : TutorialWindows())
        if (IsShown(this->*window)) return (this->*window).Get();
    return nullptr;
}

void MenuManager::ShowNotEnoughMoney() {
    Show(NotEnoughCoins, "Not enough coins");
}

void MenuManager::ShowLoading() {
    Show(Loading, "Loading");
}

void MenuManager::ShowBeAwareOfQuitting() {
    if (!world().application().CanQuit()) return;
    if (!IsShown(BeAwareOfQuitting) && world().ActiveSceneName() != "game")
        Show(BeAwareOfQuitting, "BeAwareOfQuitting");
}

void MenuManager::ShowBeAwareOfQuittingToMenu() {
    // Works only in the "game" scene, whereas ShowBeAwareOfQuitting works only outside it.
    if (IsShown(BeAwareOfQuittingToMenu) || world().ActiveSceneName() != "game") return;
    PlayClick();
    Show(BeAwareOfQuittingToMenu, "BeAwareOfQuitingToMenu");
}

void MenuManager::ShowCongratulations() {
    Show(CongratulationsMenu, "Congratulation");
}

void MenuManager::QuitFromGame() {
    world().application().Quit();
}

bool MenuManager::BackPressTaken() const {
    // The mark needs no reset, as it stops matching when the next frame begins; the initial -1
    // stands for no press taken.
    return backPressFrame_ == world().time().frameCount();
}

void MenuManager::TakeBackPress() {
    backPressFrame_ = world().time().frameCount();
}
