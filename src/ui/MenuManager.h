#pragma once
// The window manager of a scene: holds its windows by reference and opens the right one when
// the game state changes.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "rules/GameState.h"
#include "ui/Boost.h"

namespace engine {
class GameObject;
}
class MapCamera;

class MenuManager : public engine::Behaviour {
public:
    using Window = engine::Ref<engine::GameObject>;

    /// The most recently created manager, or nullptr.
    static MenuManager* Instance() { return instance_.Get(); }
    static std::function<void()> OnMenuLeadboard;

    bool inMapScene = false;
    /// The map camera, found at creation in the map scene.
    engine::Ref<MapCamera> mapCamera;
    Window MenuPlay, MenuPause, MenuWin, MenuFailed, NotEnoughCoins, PrePlayBanner, MenuBoostShop,
        MenuSettings, MenuPurchased, Loading, BeAwareOfQuitting, BeAwareOfQuittingToMenu, CongratulationsMenu,
        PreFailedBanner, PreWinBanner, RewardPopup;
    Window MenuTutorial, MenuFireTutorial, MenuWaterTutorial, MenuTripleTutorial, MenuGrowTutorial,
        MenuRockTutorial, MenuFrozenTutorial, MenuWoodTutorial, MenuFireBallTutorial, MenuGrowBallTutorial,
        MenuWaterBallTutorial;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Opens the window that belongs to the new state.
    void OnStatusChanged(GameState status);
    /// Shows a tutorial window by its field name ("MenuFireTutorial", ...); false when unknown.
    bool ShowTutorialWindow(const std::string& name);
    /// The tutorial window that is up, if any.
    engine::GameObject* ShownTutorialWindow() const;
    /// In the map scene: stops the map from taking input while a window covers it.
    void BlockInteractionWithMap();
    /// Gives the map its input back 0.1 s from now (a block before then cancels it).
    void EnableInteractionWithMap();
    /// Shows the bought-boost confirmation (nothing for extra moves).
    void ShowPurchased(BoostType type);
    void ShowNotEnoughMoney();
    void ShowLoading();
    void ShowBeAwareOfQuitting();
    void ShowBeAwareOfQuittingToMenu();
    void ShowCongratulations();
    void QuitFromGame();
    void OnCloseMenuEvent() {}
    /// Whether a window has already taken this frame's back-key press.
    bool BackPressTaken() const;
    /// A window takes this frame's back-key press: no other window answers it.
    void TakeBackPress();

    /// Shows a window given by reference; a window the scene does not provide is logged.
    static void Show(const Window& window, const char* what);
    static void Hide(const Window& window);
    static bool IsShown(const Window& window);

private:
    /// The tutorial windows by field name.
    static const std::map<std::string, Window MenuManager::*>& TutorialWindows();
    void PlayClick();
    void OfferExtraMoves();
    engine::Routine EnableAfterDelay();
    void SetMapBlocked(bool blocked);

    engine::RoutineHandle pendingEnable_;
    std::int64_t backPressFrame_ = -1;

    engine::Event<GameState>::Id statusSubscription_ = 0;
    static engine::Ref<MenuManager> instance_;
};
