#pragma once
// Sits on every window: the opening sound, and the operations the window's buttons call
// (close, play, go to the map, restart, pay to continue, pause, settings, the sound and music
// switches, quit). Several of them depend on the window's object name.

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
}

class AnimationManager : public engine::Behaviour {
public:
    /// Play an opening sound when shown.
    bool PlayOnEnable = true;
    /// The window's parent is "CanvasMenu": only such windows block the map.
    bool elementOfCanvasMenu = false;
    /// The restart-confirmation window.
    engine::Ref<engine::GameObject> restartSure;
    bool appliactionFocus = true;
    bool appliactionPause = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

    /// The opening animation has ended.
    void OnFinished();
    /// The close button.
    void CloseMenu();
    /// Closes a question window without side effects.
    void CloseQuestion();
    void Next();
    /// The play button; what it does depends on the window.
    void Play();
    /// Leaves the level for the map.
    void GoToMap();
    void LoseLifeAndGoMap() { GoToMap(); }
    /// Loads the level again.
    void RestartLevel();
    /// Twelve more moves and play on.
    void GoOnFailed();
    /// Opens the not-enough-gems window.
    void BuyGems();
    void PlayTutorial();
    void Pause();
    /// Pauses a level in play when the app loses focus or is paused.
    void TryPause();
    void OpenSureReset();
    /// Quits to the map from a level, else ends the app.
    void Quit();
    /// Shows the settings window when it is hidden, hides it when it is shown.
    void ShowSettings(engine::GameObject& menuSettings);
    /// The sound switch; `Off` is its off picture, shown while the effects are off.
    void SoundOff(engine::GameObject& Off);
    /// The music switch; `Off` is its off picture, shown while the music is off.
    void MusicOff(engine::GameObject& Off);
    void ShowMenu(engine::GameObject& menu);

private:
    const std::string& Name() const;
    void PlayOpeningSound();
    bool InGameScene() const;
};
