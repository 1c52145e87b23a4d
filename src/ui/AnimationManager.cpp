/*
 * Button handlers and engine callbacks here turn window events into game status changes, scene
 * loads, sounds and stored settings. The object's name selects the branch in PlayOpeningSound,
 * CloseMenu and Play, so renaming a window changes what it does. Opening a window under CanvasMenu
 * blocks the map, and CloseMenu frees it again except for a few named windows. The game status is
 * shared through GameEvent, and the order of the checks in CloseMenu matters because earlier steps
 * may change the status that later ones test.
 */
#include "ui/AnimationManager.h"

#include <string>

#include "board/LevelData.h"
#include "board/LevelEditorBase.h"
#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "progress/InitScript.h"
#include "rules/BoostVariables.h"
#include "rules/GameEvent.h"
#include "rules/MenuComplete.h"
#include "ui/BoostShop.h"
#include "ui/MenuManager.h"
#include "ui/SoundBase.h"

namespace {

constexpr int kMovesOnGoOn = 12;

// The picker runs only once a SoundBase is known to exist, so callers need no check of their own.
void PlayClip(SoundBase::Clip (*pick)(SoundBase&)) {
    if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(pick(*sound));
}

void PlayClick() {
    PlayClip([](SoundBase& s) { return s.click; });
}

void ShowLoadingScreen() {
    if (MenuManager* menus = MenuManager::Instance()) menus->ShowLoading();
}

} // namespace

const std::string& AnimationManager::Name() const {
    return gameObject().name();
}

bool AnimationManager::InGameScene() const {
    return world().ActiveSceneName() == "game";
}

void AnimationManager::Awake() {
    engine::Transform* parent = transform().parent();
    // Worked out once and overwriting any preset value; OnEnable and CloseMenu rely on it, so
    // moving the window to another parent later has no effect on them.
    elementOfCanvasMenu = parent && parent->gameObject().name() == "CanvasMenu";
}

void AnimationManager::OnEnable() {
    engine::Log::Debug("Enabling window: " + Name());
    if (PlayOnEnable) PlayOpeningSound();
    if (elementOfCanvasMenu)
        if (MenuManager* menus = MenuManager::Instance()) menus->BlockInteractionWithMap();
}

void AnimationManager::PlayOpeningSound() {
    SoundBase* sound = SoundBase::Instance();
    if (!sound) return;
    const std::string& name = Name();
    if (name == "MenuFailed")
        sound->PlaySound(sound->failSound);
    else if (name == "BoostShop")
        sound->PlaySound(sound->shopEnter);
    else if (name == "Congratulation")
        sound->PlaySound(sound->endGame);
    else
        sound->PlaySound(SoundBase::At(sound->swish, 0));
}

void AnimationManager::Update() {
    // Repeated each frame because focus may be lost while the status is not yet Playing; the level
    // is then paused as soon as it starts to play.
    TryPause();
}

void AnimationManager::OnApplicationFocus(bool focused) {
    appliactionFocus = focused;
    TryPause();
}

void AnimationManager::OnApplicationPause(bool paused) {
    appliactionPause = paused;
    TryPause();
}

void AnimationManager::TryPause() {
    // Requiring Playing keeps other states, such as GameOver or WaitAfterClose, from being
    // overwritten by Pause.
    if (GameEvent::Status() == GameState::Playing && (!appliactionFocus || appliactionPause)) Pause();
}

void AnimationManager::OnFinished() {
    if (auto* complete = gameObject().GetComponent<MenuComplete>()) complete->OnAnimationFinished();
}

// Tells the owning MenuManager first, then runs the steps tied to this window's name, and hides
// the window last. Names that match no branch still get the sounds, the resume from Pause and the
// release of the map.
void AnimationManager::CloseMenu() {
    engine::Transform* parent = transform().parent();
    if (MenuManager* owner = parent ? parent->gameObject().GetComponent<MenuManager>() : nullptr)
        owner->OnCloseMenuEvent();
    PlayClick();
    const std::string name = Name();
    MenuManager* menus = MenuManager::Instance();
    // These two windows lead back to the settings window, which is also why they keep the map
    // blocked below.
    if ((name == "BeAwareOfReseting" || name == "Credits") && menus)
        MenuManager::Show(menus->MenuSettings, "MenuSettings");
    if (name == "BeAwareOfQuitingToMenu") {
        if (menus) MenuManager::Hide(menus->MenuPause);
        if (InGameScene() && GameEvent::Status() == GameState::Pause)
            GameEvent::SetStatus(GameState::WaitAfterClose);
    }
    // Closing the banner means declining to pay for more moves, so the game is over. Play takes
    // the other way out and hides the banner without coming through here.
    if (name == "PreFailedBanner") GameEvent::SetStatus(GameState::GameOver);
    if (name == "BoostShop") {
        auto* shop = gameObject().GetComponent<BoostShop>();
        // The same refusal, made in the boost window. BoostShop::BuyBoost avoids CloseMenu after a
        // sale of extra moves so that this line does not end the game.
        if (shop && shop->boostType == BoostType::ExtraMoves) GameEvent::SetStatus(GameState::GameOver);
    }
    if (name == "MenuWin" || name == "MenuFailed") GoToMap();
    // Tested after the branches above, so a GameOver set there stays and only a level still in
    // Pause moves on.
    if (InGameScene() && GameEvent::Status() == GameState::Pause)
        GameEvent::SetStatus(GameState::WaitAfterClose);
    PlayClip([](SoundBase& s) { return SoundBase::At(s.swish, 1); });
    bool keepsMapBlocked = name == "Purchased" || name == "BoostShop" || name == "Not enough coins" ||
                           name == "BeAwareOfReseting" || name == "Credits";
    if (elementOfCanvasMenu && menus && !keepsMapBlocked) menus->EnableInteractionWithMap();
    engine::Log::Debug("Closing window: " + name);
    gameObject().SetActive(false);
}

// Unlike CloseMenu, leaves the game status, the scene and the map blocking as they are.
void AnimationManager::CloseQuestion() {
    engine::Transform* parent = transform().parent();
    if (MenuManager* owner = parent ? parent->gameObject().GetComponent<MenuManager>() : nullptr)
        owner->OnCloseMenuEvent();
    PlayClick();
    engine::Log::Debug("Closing window: " + Name());
    gameObject().SetActive(false);
}

void AnimationManager::Next() {
    PlayClick();
    CloseMenu();
}

void AnimationManager::Play() {
    PlayClick();
    const std::string& name = Name();
    if (name == "PreFailedBanner") {
        int cost = LevelEditorBase::THIS ? LevelEditorBase::THIS->FailedCost : 0;
        int extra = LevelEditorBase::THIS ? LevelEditorBase::THIS->ExtraFailedMoves : 0;
        InitScript* profile = InitScript::Instance();
        // With a cost of 12 and 10 gems, nothing is spent and the banner stays open behind the
        // gems window, so the player can press play again later.
        if (!profile || InitScript::Gems < cost) {
            BuyGems();
            return;
        }
        profile->SpendGems(cost);
        // The limit is raised before the status changes, so whatever reacts to WaitAfterClose
        // already finds the extra moves.
        LevelData::SetLimitAmount(LevelData::LimitAmount() + static_cast<float>(extra));
        GameEvent::SetStatus(GameState::WaitAfterClose);
        gameObject().SetActive(false);
    } else if (name == "MenuGameOver" || name == "PlayMain") {
        GoToMap();
    } else if (name == "MenuPlay") {
        ShowLoadingScreen();
        world().LoadScene("game");
    }
}

void AnimationManager::GoToMap() {
    if (world().store().GetInt("Sound") != 0) PlayClick();
    // These flags are static and would outlive the scene load, so a boost bought for this level
    // would otherwise still be in force in the next one.
    BoostVariables::AimBoost = false;
    BoostVariables::ExtraSwitchBallsBoost = false;
    ShowLoadingScreen();
    world().LoadScene("map");
}

// Leaves the boost flags untouched, unlike GoToMap.
void AnimationManager::RestartLevel() {
    ShowLoadingScreen();
    world().LoadScene("game");
}

// Charges no gems and adds a fixed amount, where Play takes both the cost and the number of moves
// from LevelEditorBase.
void AnimationManager::GoOnFailed() {
    LevelData::SetLimitAmount(LevelData::LimitAmount() + kMovesOnGoOn);
    GameEvent::SetStatus(GameState::WaitAfterClose);
    gameObject().SetActive(false);
}

void AnimationManager::BuyGems() {
    PlayClick();
    if (MenuManager* menus = MenuManager::Instance()) menus->ShowNotEnoughMoney();
}

void AnimationManager::PlayTutorial() {
    if (GameEvent* events = GameEvent::Instance()) events->RequestPlay();
}

void AnimationManager::Pause() {
    GameEvent::SetStatus(GameState::Pause);
}

void AnimationManager::OpenSureReset() {
    if (restartSure) restartSure->SetActive(true);
}

void AnimationManager::Quit() {
    if (InGameScene()) {
        GoToMap();
        engine::Log::Warning("Quit");
        return;
    }
    engine::Log::Warning("App Quit");
    world().application().Quit();
}

void AnimationManager::ShowSettings(engine::GameObject& menuSettings) {
    PlayClick();
    menuSettings.SetActive(!menuSettings.activeSelf());
}

void AnimationManager::SoundOff(engine::GameObject& Off) {
    SoundBase* sound = SoundBase::Instance();
    engine::AudioSource* source = sound ? sound->audioSource.Get() : nullptr;
    // The off picture doubles as the current state: visible means the sound is off now and this
    // press turns it on.
    const bool turnOff = !Off.activeSelf();
    // The volume is restored before the click below so that the click can be heard; switching off
    // plays none.
    if (source) source->setVolume(turnOff ? 0.0f : 1.0f);
    if (!turnOff && sound) sound->PlaySound(sound->click);
    Off.SetActive(turnOff);
    engine::SettingsStore& store = world().store();
    store.SetInt("Sound", turnOff ? 0 : 1);
    store.Save();
    // The mixer level is derived from the stored value, the same way AudioSettingsUI does it when
    // the switch is next shown.
    world().audio().mixer().SetFloat(SoundBase::kMixerParameter,
                                     SoundBase::MixerDecibels(store.GetInt("Sound") != 0));
}

void AnimationManager::MusicOff(engine::GameObject& Off) {
    const bool turnOff = !Off.activeSelf();
    const float volume = turnOff ? 0.0f : 1.0f;
    if (engine::GameObject* music = world().Find("Music"))
        if (auto* source = music->GetComponent<engine::AudioSource>()) source->setVolume(volume);
    Off.SetActive(turnOff);
    // Stored as a volume, 0 or 1; AudioSettingsUI reads exactly 0 as off.
    world().store().SetFloat("Music", volume);
    world().store().Save();
}

void AnimationManager::ShowMenu(engine::GameObject& menu) {
    menu.SetActive(true);
}
